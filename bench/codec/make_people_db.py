#!/usr/bin/env python3
"""Writes a SQLite file of realistic campaign-office rows (Brazilian names, addresses,
telephones, postal codes) for the backup codec benchmark.

    make_people_db.py OUTPUT [--mb 220] [--seed 1]

The file is built under OUTPUT.tmp and renamed when complete, so a cached file is always
whole. Rows are added until the file reaches the size asked for.
"""
import argparse
import os
import random
import sqlite3
import sys

FIRST = """Ana Maria José João Antônio Francisco Carlos Paulo Pedro Lucas Luiz Marcos Luís
Gabriel Rafael Daniel Marcelo Bruno Eduardo Felipe Raimundo Rodrigo Manoel Mateus André
Fernando Fábio Leonardo Gustavo Guilherme Leandro Tiago Anderson Ricardo Márcio Jorge
Sebastião Alexandre Roberto Edson Diego Vitor Sérgio Cláudio Mariana Juliana Márcia Fernanda
Patrícia Aline Adriana Antônia Francisca Luciana Sandra Camila Amanda Bruna Jéssica Letícia
Júlia Luana Vanessa Tatiana Raquel Beatriz Larissa Débora Cristiane Simone Regina Conceição
Aparecida Rosângela Vera Lúcia Helena Terezinha Benedita Joana Sônia Rita Gilberto Joaquim
Valdir Osvaldo Wellington Cícero Damião Severino Edivaldo Jailson Josué Iracema Iara""".split()
LAST = """Silva Santos Oliveira Souza Rodrigues Ferreira Alves Pereira Lima Gomes Costa Ribeiro
Martins Carvalho Almeida Lopes Soares Fernandes Vieira Barbosa Rocha Dias Nascimento Andrade
Moreira Nunes Marques Machado Mendes Freitas Cardoso Ramos Gonçalves Santana Teixeira Araújo
Monteiro Moura Cavalcanti Campos Correia Pinto Batista Brito Farias Medeiros Azevedo Queiroz
Tavares Sampaio Siqueira Bezerra Magalhães Nogueira Guimarães Macedo Peixoto Xavier Fonseca
Brandão Figueiredo Coelho Pacheco Leite Assunção Conceição Aragão Falcão Damasceno""".split()
STREET_KIND = ["Rua", "Avenida", "Travessa", "Praça", "Alameda", "Estrada", "Rodovia", "Largo"]
STREET = """Sete de Setembro|Quinze de Novembro|Tiradentes|Dom Pedro II|Marechal Deodoro|
Getúlio Vargas|Santos Dumont|Rui Barbosa|Duque de Caxias|Presidente Kennedy|da Liberdade|
das Flores|São João|Barão do Rio Branco|Visconde de Mauá|Castro Alves|Machado de Assis|
José de Alencar|Princesa Isabel|Padre Anchieta|Frei Caneca|Conselheiro Nabuco|
Joaquim Nabuco|Coronel Fabriciano|Tenente Coronel Cardoso|Major Sertório|das Palmeiras|
dos Andradas|Bento Gonçalves|Floriano Peixoto|Nossa Senhora da Conceição|Amazonas|Paraná|
Bahia|Pernambuco|Goiás|Minas Gerais|do Comércio|da Independência|Brasil""".replace("\n", "").split("|")
BAIRRO = """Centro|Jardim América|Vila Nova|Boa Vista|Santa Cruz|São José|Bela Vista|Jardim Paulista|
Vila Mariana|Cidade Nova|Alto da Boa Vista|Parque das Nações|Jardim Botânico|Santo Antônio|
Novo Horizonte|Industrial|Aeroporto|Cohab|Vila Operária|Planalto|Morada do Sol|Nova Esperança""".replace("\n", "").split("|")
CITY = [("São Paulo", "SP", "11"), ("Rio de Janeiro", "RJ", "21"), ("Belo Horizonte", "MG", "31"),
        ("Salvador", "BA", "71"), ("Fortaleza", "CE", "85"), ("Recife", "PE", "81"),
        ("Curitiba", "PR", "41"), ("Porto Alegre", "RS", "51"), ("Goiânia", "GO", "62"),
        ("Belém", "PA", "91"), ("Manaus", "AM", "92"), ("Campinas", "SP", "19"),
        ("São Luís", "MA", "98"), ("Maceió", "AL", "82"), ("Natal", "RN", "84"),
        ("Teresina", "PI", "86"), ("João Pessoa", "PB", "83"), ("Aracaju", "SE", "79"),
        ("Florianópolis", "SC", "48"), ("Vitória", "ES", "27"), ("Cuiabá", "MT", "65"),
        ("Campo Grande", "MS", "67"), ("Uberlândia", "MG", "34"), ("Ribeirão Preto", "SP", "16")]
JOBS = """Professor(a)|Comerciante|Aposentado(a)|Motorista|Enfermeiro(a)|Estudante|Advogado(a)|
Pedreiro|Costureira|Agricultor(a)|Funcionário(a) público(a)|Médico(a)|Vendedor(a)|Do lar|
Eletricista|Autônomo(a)|Engenheiro(a)|Contador(a)|Cabeleireiro(a)|Mecânico""".replace("\n", "").split("|")
NOTES = ["", "", "", "Apoiador desde a última eleição", "Liderança comunitária do bairro",
         "Pediu visita na próxima semana", "Participa da associação de moradores",
         "Contato preferencial por telefone", "Indicado por vereador", "Não ligar após 20h",
         "Voluntário para distribuir material", "Possui veículo para carreata"]


def cpf(rnd):
    d = [rnd.randrange(10) for _ in range(9)]
    for n in (10, 11):
        s = sum(v * (n - i) for i, v in enumerate(d)) % 11
        d.append(0 if s < 2 else 11 - s)
    return "".join(map(str, d))


def person(rnd, pid):
    first = rnd.choice(FIRST)
    middle = rnd.choice(FIRST) if rnd.random() < 0.4 else ""
    last = " ".join(rnd.choice(LAST) for _ in range(rnd.choice((1, 2, 2, 3))))
    name = " ".join(x for x in (first, middle, last) if x)
    city, uf, ddd = rnd.choice(CITY)
    street = "%s %s" % (rnd.choice(STREET_KIND), rnd.choice(STREET))
    number = str(rnd.randrange(1, 4000))
    compl = rnd.choice(["", "", "", "Apto %d" % rnd.randrange(11, 1500), "Casa %d" % rnd.randrange(1, 9),
                        "Bloco %s" % rnd.choice("ABCDE"), "Fundos"])
    cep = "%05d%03d" % (rnd.randrange(1000, 99999), rnd.randrange(1000))
    phone = ddd + "3" + "%07d" % rnd.randrange(10**7)
    mobile = ddd + "9" + "%08d" % rnd.randrange(10**8)
    email = ""
    if rnd.random() < 0.6:
        email = "%s.%s%d@%s" % (first.lower(), last.split()[0].lower(), rnd.randrange(100),
                                rnd.choice(["gmail.com", "hotmail.com", "yahoo.com.br", "uol.com.br",
                                            "bol.com.br", "terra.com.br"]))
    birth = "%04d-%02d-%02d" % (rnd.randrange(1930, 2006), rnd.randrange(1, 13), rnd.randrange(1, 29))
    return (pid, name, cpf(rnd), birth, street, number, compl, rnd.choice(BAIRRO), city, uf, cep,
            phone, mobile, email, rnd.choice(JOBS), rnd.choice(NOTES), rnd.randrange(0, 2),
            rnd.randrange(0, 500000))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("output")
    ap.add_argument("--mb", type=int, default=220)
    ap.add_argument("--seed", type=int, default=1)
    a = ap.parse_args()
    target = a.mb * 1000 * 1000
    tmp = a.output + ".tmp"
    if os.path.exists(tmp):
        os.remove(tmp)
    os.makedirs(os.path.dirname(os.path.abspath(a.output)), exist_ok=True)
    rnd = random.Random(a.seed)
    con = sqlite3.connect(tmp)
    con.execute("PRAGMA journal_mode=OFF")
    con.execute("PRAGMA synchronous=OFF")
    con.execute("""CREATE TABLE Pessoas (Codigo INTEGER PRIMARY KEY, Nome TEXT NOT NULL, CPF TEXT,
        Nascimento TEXT, Endereco TEXT, Numero TEXT, Complemento TEXT, Bairro TEXT, Cidade TEXT,
        UF TEXT, CEP TEXT, Telefone TEXT, Celular TEXT, Email TEXT, Profissao TEXT, Obs TEXT,
        Eleitor INTEGER NOT NULL DEFAULT 0, Doacao INTEGER NOT NULL DEFAULT 0)""")
    con.execute("CREATE INDEX ix_pessoas_nome ON Pessoas(Nome)")
    con.execute("CREATE INDEX ix_pessoas_cidade ON Pessoas(Cidade, Bairro)")
    con.execute("""CREATE TABLE Agenda (Codigo INTEGER PRIMARY KEY, Pessoa INTEGER, Data TEXT,
        Hora TEXT, Assunto TEXT)""")
    pid = 0
    aid = 0
    while True:
        rows = []
        agenda = []
        for _ in range(20000):
            pid += 1
            rows.append(person(rnd, pid))
            if rnd.random() < 0.3:
                aid += 1
                agenda.append((aid, pid, "2024-%02d-%02d" % (rnd.randrange(1, 13), rnd.randrange(1, 29)),
                               "%02d:%02d" % (rnd.randrange(8, 19), rnd.choice((0, 15, 30, 45))),
                               rnd.choice(NOTES[3:]) or "Reunião"))
        con.executemany("INSERT INTO Pessoas VALUES (%s)" % ",".join("?" * 18), rows)
        con.executemany("INSERT INTO Agenda VALUES (?,?,?,?,?)", agenda)
        con.commit()
        if os.path.getsize(tmp) >= target:
            break
    con.close()
    os.replace(tmp, a.output)
    print("%s: %d bytes, %d people" % (a.output, os.path.getsize(a.output), pid), file=sys.stderr)


if __name__ == "__main__":
    main()
