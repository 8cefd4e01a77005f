#!/usr/bin/env python3
"""A small SMTP server on 127.0.0.1 for the mail tests.

Usage: smtp_loopback.py OUTDIR [accept|refuse-rcpt|refuse-data|silent]

Prints "PORT <n>" once it listens, writes every received message to OUTDIR/msg-<k>.json
(envelope, decoded headers and body, raw bytes in base64) and stops when stdin closes.
"silent" accepts connections and never answers, for timeout tests.
"""
import base64
import email
import email.policy
import json
import os
import socket
import sys
import threading


def porta_livre():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def main():
    outdir = sys.argv[1]
    modo = sys.argv[2] if len(sys.argv) > 2 else "accept"

    if modo == "silent":
        srv = socket.socket()
        srv.bind(("127.0.0.1", 0))
        srv.listen(5)
        conexoes = []

        def aceitar():
            while True:
                try:
                    c, _ = srv.accept()
                except OSError:
                    return
                conexoes.append(c)

        threading.Thread(target=aceitar, daemon=True).start()
        print("PORT %d" % srv.getsockname()[1], flush=True)
        sys.stdin.read()
        srv.close()
        return

    from aiosmtpd.controller import Controller

    contador = [0]

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if modo == "refuse-rcpt":
                return "550 5.1.1 Mailbox unavailable"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            if modo == "refuse-data":
                return "554 5.7.1 Message rejected"
            raw = envelope.original_content or envelope.content
            msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
            contador[0] += 1
            dados = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "from_name": msg["from"].addresses[0].display_name,
                "from_addr": msg["from"].addresses[0].addr_spec,
                "to": [[a.display_name, a.addr_spec] for a in msg["to"].addresses],
                "subject": str(msg["subject"]),
                "body": msg.get_content().replace("\r\n", "\n"),
                "raw": base64.b64encode(raw).decode("ascii"),
            }
            caminho = os.path.join(outdir, "msg-%d.json" % contador[0])
            with open(caminho + ".tmp", "w", encoding="utf-8") as f:
                json.dump(dados, f, ensure_ascii=False)
            os.replace(caminho + ".tmp", caminho)
            return "250 Message accepted for delivery"

    porta = porta_livre()
    controller = Controller(Handler(), hostname="127.0.0.1", port=porta)
    controller.start()
    print("PORT %d" % porta, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
