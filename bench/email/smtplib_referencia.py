#!/usr/bin/env python3
"""The reference client of bench_email: sends MESSAGE (bytes as composed by JOV) from SENDER to
the addresses of RECIPIENTS (one a line) in transactions of CHUNK over one connection, and
prints the seconds it took.

Usage: smtplib_referencia.py HOST PORT SENDER MESSAGE RECIPIENTS CHUNK
"""
import smtplib
import sys
import time


def main():
    host, porta, remetente, mensagem, lista, pedaco = sys.argv[1:7]
    with open(mensagem, "rb") as f:
        dados = f.read()
    with open(lista, encoding="ascii") as f:
        enderecos = [l.strip() for l in f if l.strip()]
    pedaco = int(pedaco)
    inicio = time.perf_counter()
    with smtplib.SMTP(host, int(porta), timeout=120) as s:
        s.ehlo()
        for i in range(0, len(enderecos), pedaco):
            recusados = s.sendmail(remetente, enderecos[i:i + pedaco], dados)
            if recusados:
                print("refused: %d" % len(recusados), file=sys.stderr)
    print("%.4f" % (time.perf_counter() - inicio))


if __name__ == "__main__":
    main()
