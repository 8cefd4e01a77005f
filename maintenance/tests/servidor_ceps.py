#!/usr/bin/python3
"""A small HTTP/1.0 server on 127.0.0.1 for the download tests.

Usage: servidor_ceps.py ROTAS.json REGISTRO.txt [SEGUNDOS]
Prints the port it listens on, then serves until SEGUNDOS (default 60) have passed.
ROTAS maps a path to [action, argument]:
  ["arquivo", FILE]   200 with Content-Length and the file's bytes
  ["semtamanho", FILE] 200 without Content-Length, the bytes, then close
  ["truncar", FILE]   200 announcing the whole length, half the bytes, then close
  ["redirecionar", L] 302 with "Location: L"
  ["status", "500 Internal Server Error"]
  ["silencio", S]     accepts and sends nothing for S seconds
  ["cabecalho", N]    200 with one header line of N bytes
  ["cabecalhos", N]   200 with N header lines of 100 bytes each
Unknown paths get 404. Each request's lines go to REGISTRO, one request per block.
"""
import json
import socket
import sys
import threading
import time


def atender(con, rotas, registro, trava):
    try:
        con.settimeout(10)
        dados = b""
        while b"\r\n\r\n" not in dados:
            parte = con.recv(4096)
            if not parte:
                return
            dados += parte
        cabeca = dados.split(b"\r\n\r\n", 1)[0].decode("latin-1")
        with trava:
            with open(registro, "a", encoding="latin-1") as f:
                f.write(cabeca + "\n--\n")
        caminho = cabeca.split("\r\n")[0].split(" ")[1]
        acao, arg = rotas.get(caminho, ["status", "404 Not Found"])
        if acao in ("arquivo", "semtamanho", "truncar"):
            corpo = open(arg, "rb").read()
            cab = "HTTP/1.0 200 OK\r\nContent-Type: application/zip\r\n"
            if acao != "semtamanho":
                cab += "Content-Length: %d\r\n" % len(corpo)
            con.sendall((cab + "\r\n").encode())
            if acao == "truncar":
                corpo = corpo[: len(corpo) // 2]
            for i in range(0, len(corpo), 1 << 20):
                con.sendall(corpo[i:i + (1 << 20)])
        elif acao == "redirecionar":
            con.sendall(("HTTP/1.0 302 Found\r\nLocation: %s\r\nContent-Length: 5\r\n\r\nmoved" % arg).encode())
        elif acao in ("cabecalho", "cabecalhos"):
            if acao == "cabecalho":
                linhas = "X-Enchimento: %s\r\n" % ("a" * int(arg))
            else:
                linhas = ("X-Enchimento: %s\r\n" % ("a" * 84)) * int(arg)
            con.sendall(("HTTP/1.0 200 OK\r\n" + linhas + "Content-Length: 4\r\n\r\nnada").encode())
        elif acao == "silencio":
            time.sleep(float(arg))
        else:
            con.sendall(("HTTP/1.0 %s\r\nContent-Length: 4\r\n\r\nnada" % arg).encode())
    except OSError:
        pass
    finally:
        con.close()


def main():
    rotas = json.load(open(sys.argv[1]))
    registro = sys.argv[2]
    limite = float(sys.argv[3]) if len(sys.argv) > 3 else 60
    s = socket.socket()
    s.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
    s.bind(("127.0.0.1", 0))
    s.listen(16)
    print(s.getsockname()[1], flush=True)
    fim = time.time() + limite
    trava = threading.Lock()
    s.settimeout(0.2)
    while time.time() < fim:
        try:
            con, _ = s.accept()
        except socket.timeout:
            continue
        threading.Thread(target=atender, args=(con, rotas, registro, trava), daemon=True).start()


if __name__ == "__main__":
    main()
