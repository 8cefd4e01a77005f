#!/usr/bin/env python3
"""A small SMTP server on 127.0.0.1 for the mail tests.

Usage: smtp_loopback.py OUTDIR [MODE[+FLAG...]]

MODE: accept, refuse-rcpt, refuse-data or silent. Flags:
  tls          STARTTLS required (a throwaway certificate made with openssl, written to
               OUTDIR/cert.pem before the port is printed) and a login required over it:
               user "jov", password "S3nha-Secreta!"
  refuse-some  refuses every recipient whose address begins with "recusa"
  count        keeps no message, only OUTDIR/count.json (messages, recipients, bytes)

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


USUARIO = b"jov"
SENHA = b"S3nha-Secreta!"


def certificado(outdir):
    import subprocess
    cert = os.path.join(outdir, "cert.pem")
    chave = os.path.join(outdir, "key.pem")
    subprocess.run(["openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", chave,
                    "-out", cert, "-days", "1", "-subj", "/CN=localhost",
                    "-addext", "subjectAltName=IP:127.0.0.1,DNS:localhost"],
                   check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    import ssl
    ctx = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
    ctx.load_cert_chain(cert, chave)
    return ctx


def main():
    outdir = sys.argv[1]
    partes = (sys.argv[2] if len(sys.argv) > 2 else "accept").split("+")
    modo, flags = partes[0], set(partes[1:])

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

    from aiosmtpd.smtp import AuthResult

    contador = [0]
    contagem = {"messages": 0, "recipients": 0, "bytes": 0}

    def autenticar(server, session, envelope, mechanism, auth_data):
        ok = getattr(auth_data, "login", None) == USUARIO and getattr(auth_data, "password", None) == SENHA
        return AuthResult(success=ok, handled=False)

    class Handler:
        async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
            if modo == "refuse-rcpt" or ("refuse-some" in flags and address.startswith("recusa")):
                return "550 5.1.1 Mailbox unavailable"
            envelope.rcpt_tos.append(address)
            return "250 OK"

        async def handle_DATA(self, server, session, envelope):
            if modo == "refuse-data":
                return "554 5.7.1 Message rejected"
            raw = envelope.original_content or envelope.content
            if "count" in flags:
                contagem["messages"] += 1
                contagem["recipients"] += len(envelope.rcpt_tos)
                contagem["bytes"] += len(raw)
                caminho = os.path.join(outdir, "count.json")
                with open(caminho + ".tmp", "w") as f:
                    json.dump(contagem, f)
                os.replace(caminho + ".tmp", caminho)
                return "250 Message accepted for delivery"
            msg = email.message_from_bytes(envelope.content, policy=email.policy.default)
            contador[0] += 1
            dados = {
                "mail_from": envelope.mail_from,
                "rcpt_tos": envelope.rcpt_tos,
                "from_name": msg["from"].addresses[0].display_name,
                "from_addr": msg["from"].addresses[0].addr_spec,
                "to": [[a.display_name, a.addr_spec] for a in msg["to"].addresses],
                "subject": str(msg["subject"]),
                "headers": [[k, str(v)] for k, v in msg.items()],
                "body": (msg.get_body(("plain",)) if msg.is_multipart() else msg).get_content().replace("\r\n", "\n"),
                "raw": base64.b64encode(raw).decode("ascii"),
                "tls": session.ssl is not None,
                "authenticated": bool(getattr(session, "authenticated", False)),
                "attachments": [[p.get_filename(), base64.b64encode(p.get_payload(decode=True)).decode("ascii")]
                                for p in msg.iter_attachments()] if msg.is_multipart() else [],
            }
            caminho = os.path.join(outdir, "msg-%d.json" % contador[0])
            with open(caminho + ".tmp", "w", encoding="utf-8") as f:
                json.dump(dados, f, ensure_ascii=False)
            os.replace(caminho + ".tmp", caminho)
            return "250 Message accepted for delivery"

    porta = porta_livre()
    extras = {}
    if "tls" in flags:
        extras = dict(tls_context=certificado(outdir), require_starttls=True, authenticator=autenticar,
                      auth_required=True, auth_require_tls=True)
    controller = Controller(Handler(), hostname="127.0.0.1", port=porta, data_size_limit=0, **extras)
    controller.start()
    print("PORT %d" % porta, flush=True)
    sys.stdin.read()
    controller.stop()


if __name__ == "__main__":
    main()
