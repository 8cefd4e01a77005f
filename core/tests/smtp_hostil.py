#!/usr/bin/env python3
"""An SMTP server on 127.0.0.1 that misbehaves on purpose, for the mail tests.

Usage: smtp_hostil.py OUTDIR FLAG[+FLAG...]

A plain-socket server (no aiosmtpd) so every byte and every pause is under the test's
control. It answers like a normal server unless a flag says otherwise:
  tls                 offers STARTTLS (a throwaway certificate, OUTDIR/cert.pem, written
                      before the port is printed), requires it before AUTH and MAIL, and
                      takes any user name and password over AUTH PLAIN or LOGIN
  refuse-auth         refuses every login (535)
  refuse-some         refuses (550) every recipient whose address begins with "recusa"
  refuse-data         refuses the message after its final dot (554)
  drop-at-rcpt=K      closes the connection, without a reply, at the K-th RCPT it receives
                      (counted over the whole run, 1 for the first)
  drop-in-data        closes the connection after a few kilobytes of the message
  stall-data          stops reading after the 354 reply (the client's upload stalls)
  silent-after-data   never answers the final dot (keeps the connection open)
  silent-at-quit      never answers QUIT (keeps the connection open)
  read-rate=N         reads the message at about N bytes a second, through a small
                      receive buffer, so a long upload keeps moving slowly

Prints "PORT <n>" once it listens. After each message it accepts it rewrites
OUTDIR/log.json: {"messages": [{"rcpt": [...], "bytes": n}], "quit": k, "connections": k}.
Stops when stdin closes.
"""
import json
import os
import socket
import ssl
import sys
import threading
import time

from smtp_loopback import certificado  # the same throw-away certificate

outdir = sys.argv[1]
flags = {}
for parte in (sys.argv[2] if len(sys.argv) > 2 else "").split("+"):
    if parte:
        nome, _, valor = parte.partition("=")
        flags[nome] = valor

trava = threading.Lock()
estado = {"messages": [], "quit": 0, "rcpts": 0, "connections": 0}


def gravar():
    caminho = os.path.join(outdir, "log.json")
    with open(caminho + ".tmp", "w") as f:
        json.dump({k: estado[k] for k in ("messages", "quit", "connections")}, f)
    os.replace(caminho + ".tmp", caminho)


def contexto_tls():
    return certificado(outdir)


class Fim(Exception):
    pass


class Sessao:
    def __init__(self, conn, ctx):
        self.conn = conn
        self.ctx = ctx
        self.buf = b""
        self.tls = False

    def enviar(self, linha):
        self.conn.sendall(linha.encode() + b"\r\n")

    def ler_linha(self):
        while b"\r\n" not in self.buf:
            dados = self.conn.recv(65536)
            if not dados:
                raise Fim()
            self.buf += dados
        linha, _, self.buf = self.buf.partition(b"\r\n")
        return linha.decode("latin-1")

    def calar(self):
        # Silent from here on: wait for the client to go away.
        while self.conn.recv(65536):
            pass
        raise Fim()

    def ler_dados(self):
        taxa = int(flags["read-rate"]) if "read-rate" in flags else 0
        # The CRLF that ended the DATA line counts as the start of the first line.
        self.buf = b"\r\n" + self.buf
        total = -2
        while True:
            if "drop-in-data" in flags and total + len(self.buf) > 4096:
                raise Fim()
            fim = self.buf.find(b"\r\n.\r\n")
            if fim >= 0:
                total += fim + 2
                self.buf = self.buf[fim + 5:]
                return total
            if "stall-data" in flags:
                while True:  # never reads again
                    time.sleep(3600)
            # Keep only a tail that may hold the start of the final dot.
            guardar = self.buf[-4:]
            total += len(self.buf) - len(guardar)
            self.buf = guardar
            dados = self.conn.recv(16384 if taxa else 65536)
            if not dados:
                raise Fim()
            self.buf += dados
            if taxa:
                time.sleep(len(dados) / taxa)

    def rodar(self):
        self.enviar("220 localhost ESMTP hostil")
        rcpts = []
        autenticado = False
        while True:
            linha = self.ler_linha()
            cmd = linha[:4].upper()
            if cmd in ("EHLO", "HELO"):
                linhas = ["localhost"]
                if "tls" in flags and not self.tls:
                    linhas.append("STARTTLS")
                if "tls" in flags and self.tls:
                    linhas.append("AUTH PLAIN LOGIN")
                linhas.append("8BITMIME")
                for i, l in enumerate(linhas):
                    self.enviar(("250 " if i == len(linhas) - 1 else "250-") + l)
            elif cmd == "STAR":
                self.enviar("220 2.0.0 Ready to start TLS")
                self.conn = self.ctx.wrap_socket(self.conn, server_side=True)
                self.tls = True
                self.buf = b""
            elif cmd == "AUTH":
                partes = linha.split()
                if len(partes) > 1 and partes[1].upper() == "LOGIN":
                    if len(partes) < 3:
                        self.enviar("334 VXNlcm5hbWU6")
                        self.ler_linha()
                    self.enviar("334 UGFzc3dvcmQ6")
                    self.ler_linha()
                elif len(partes) < 3:
                    self.enviar("334 ")
                    self.ler_linha()
                if "refuse-auth" in flags:
                    self.enviar("535 5.7.8 Authentication credentials invalid")
                else:
                    autenticado = True
                    self.enviar("235 2.7.0 Authentication successful")
            elif cmd == "MAIL":
                if "tls" in flags and (not self.tls or not autenticado):
                    self.enviar("530 5.7.0 Authentication required")
                    continue
                rcpts = []
                self.enviar("250 2.1.0 OK")
            elif cmd == "RCPT":
                with trava:
                    estado["rcpts"] += 1
                    n = estado["rcpts"]
                if "drop-at-rcpt" in flags and n == int(flags["drop-at-rcpt"]):
                    raise Fim()
                endereco = linha[linha.find("<") + 1:linha.rfind(">")]
                if "refuse-some" in flags and endereco.startswith("recusa"):
                    self.enviar("550 5.1.1 <%s>: Mailbox unavailable" % endereco)
                else:
                    rcpts.append(endereco)
                    self.enviar("250 2.1.5 OK")
            elif cmd == "DATA":
                if not rcpts:
                    self.enviar("503 5.5.1 No valid recipients")
                    continue
                self.enviar("354 End data with <CR><LF>.<CR><LF>")
                tamanho = self.ler_dados()
                if "silent-after-data" in flags:
                    self.calar()
                if "refuse-data" in flags:
                    self.enviar("554 5.7.1 Message rejected as spam")
                    continue
                with trava:
                    estado["messages"].append({"rcpt": rcpts, "bytes": tamanho})
                    gravar()
                self.enviar("250 2.0.0 Message accepted for delivery")
            elif cmd == "RSET":
                rcpts = []
                self.enviar("250 2.0.0 OK")
            elif cmd == "NOOP":
                self.enviar("250 2.0.0 OK")
            elif cmd == "QUIT":
                with trava:
                    estado["quit"] += 1
                    gravar()
                if "silent-at-quit" in flags:
                    self.calar()
                self.enviar("221 2.0.0 Bye")
                raise Fim()
            else:
                self.enviar("500 5.5.2 Command not recognized")


def atender(conn, ctx):
    try:
        Sessao(conn, ctx).rodar()
    except (Fim, OSError, ssl.SSLError):
        pass
    finally:
        try:
            conn.close()
        except OSError:
            pass


def main():
    ctx = contexto_tls() if "tls" in flags else None
    srv = socket.socket()
    if "read-rate" in flags:
        # A small window, so the client's bytes wait on its side and not in ours.
        srv.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, 32768)
    srv.bind(("127.0.0.1", 0))
    srv.listen(8)
    with trava:
        gravar()

    def aceitar():
        while True:
            try:
                c, _ = srv.accept()
            except OSError:
                return
            with trava:
                estado["connections"] += 1
                gravar()
            threading.Thread(target=atender, args=(c, ctx), daemon=True).start()

    threading.Thread(target=aceitar, daemon=True).start()
    print("PORT %d" % srv.getsockname()[1], flush=True)
    sys.stdin.read()
    os._exit(0)


if __name__ == "__main__":
    main()
