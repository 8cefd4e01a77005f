#!/usr/bin/python3
"""Builds a ZIP for the download tests: fazer_zip.py OUT.zip NAME=FILE... [--estragar] [--declarar=N]

--estragar flips a byte inside the first entry's stored data, so its CRC no longer matches.
--declarar=N makes the first entry declare N bytes uncompressed (local header and central
directory alike), whatever its data holds.
"""
import struct
import sys
import zipfile


def main():
    saida = sys.argv[1]
    entradas = [a.split("=", 1) for a in sys.argv[2:] if not a.startswith("--")]
    estragar = "--estragar" in sys.argv
    declarar = [int(a.split("=", 1)[1]) for a in sys.argv[2:] if a.startswith("--declarar=")]
    metodo = zipfile.ZIP_STORED if estragar else zipfile.ZIP_DEFLATED
    with zipfile.ZipFile(saida, "w", metodo) as z:
        for nome, arquivo in entradas:
            z.write(arquivo, nome)
    with zipfile.ZipFile(saida) as z:
        info = z.infolist()[0]
    if estragar:
        with open(saida, "r+b") as f:
            f.seek(info.header_offset + 26)
            n = int.from_bytes(f.read(2), "little")
            m = int.from_bytes(f.read(2), "little")
            pos = info.header_offset + 30 + n + m + info.file_size // 2
            f.seek(pos)
            b = f.read(1)
            f.seek(pos)
            f.write(bytes([b[0] ^ 0xFF]))
    if declarar:
        with open(saida, "r+b") as f:
            dados = f.read()
            fim = dados.rindex(b"PK\x05\x06")
            central = struct.unpack_from("<I", dados, fim + 16)[0]
            tamanho = struct.pack("<I", declarar[0])
            f.seek(info.header_offset + 22)
            f.write(tamanho)
            f.seek(central + 24)
            f.write(tamanho)


if __name__ == "__main__":
    main()
