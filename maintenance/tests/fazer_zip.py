#!/usr/bin/python3
"""Builds a ZIP for the download tests: fazer_zip.py OUT.zip NAME=FILE... [--estragar]

--estragar flips a byte inside the first entry's stored data, so its CRC no longer matches.
"""
import sys
import zipfile


def main():
    saida = sys.argv[1]
    entradas = [a.split("=", 1) for a in sys.argv[2:] if not a.startswith("--")]
    estragar = "--estragar" in sys.argv
    metodo = zipfile.ZIP_STORED if estragar else zipfile.ZIP_DEFLATED
    with zipfile.ZipFile(saida, "w", metodo) as z:
        for nome, arquivo in entradas:
            z.write(arquivo, nome)
    if estragar:
        with zipfile.ZipFile(saida) as z:
            info = z.infolist()[0]
        with open(saida, "r+b") as f:
            f.seek(info.header_offset + 26)
            n = int.from_bytes(f.read(2), "little")
            m = int.from_bytes(f.read(2), "little")
            pos = info.header_offset + 30 + n + m + info.file_size // 2
            f.seek(pos)
            b = f.read(1)
            f.seek(pos)
            f.write(bytes([b[0] ^ 0xFF]))


if __name__ == "__main__":
    main()
