#!/usr/bin/env python3
# Usage: python3 tools/modelo/modelo_cadastro.py app/modelo.doc
# Writes the blank person-registration form as RTF (Word and LibreOffice open it as modelo.doc).
def esc(t):
    out = []
    for ch in t:
        o = ord(ch)
        if ch in '\\{}':
            out.append('\\' + ch)
        elif o < 128:
            out.append(ch)
        else:
            b = ch.encode('cp1252')
            out.append("\\'%02x" % b[0])
    return ''.join(out)

W = 10466  # text width in twips (A4 with 2 cm margins)
def linha(campos):
    """One row of a table: (caption, width share) cells with room to write below the caption."""
    total = sum(p for _, p in campos)
    s = ['\\trowd\\trgaph70\\trleft0\\trrh620']
    x = 0
    for _, p in campos:
        x += round(W * p / total)
        s.append('\\clbrdrt\\brdrs\\brdrw10\\clbrdrl\\brdrs\\brdrw10\\clbrdrb\\brdrs\\brdrw10\\clbrdrr\\brdrs\\brdrw10\\cellx%d' % x)
    for c, _ in campos:
        s.append('\\pard\\intbl\\fs15 %s\\cell' % esc(c))
    s.append('\\row')
    return '\n'.join(s)

def titulo(t):
    return '\\pard\\sb200\\sa80\\b\\fs20 %s\\b0\\par' % esc(t)

def grade(colunas, linhas):
    return '\n'.join([linha([(c, p) for c, p in colunas])] + [linha([('', p) for _, p in colunas]) for _ in range(linhas)])

partes = [
    '{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}',
    '\\paperw11906\\paperh16838\\margl720\\margr720\\margt720\\margb720\\f0',
    '\\pard\\qc\\b\\fs32 %s\\b0\\par' % esc('Ficha de Cadastro'),
    '\\pard\\qc\\fs16 %s\\par' % esc('Preencha à mão e digite depois na tela de cadastro.'),
    linha([('Código', 1), ('Cadastrado em:', 1.2)]),
    linha([('Nome', 4), ('Apelido / Lembrete', 2)]),
    titulo('Dados principais'),
    linha([('Sexo:  ( ) Feminino   ( ) Masculino', 2.2), ('Nascimento', 1.2), ('Estado Civil', 1.4), ('Naturalidade', 1.8)]),
    linha([('E-mail (correio eletrônico)', 1)]),
    linha([('Telefones:  DDD', 0.8), ('Res', 1.3), ('Cel', 1.3), ('Com', 1.3), ('ID / Ramal', 0.9)]),
    linha([('Qualificações:  ( ) Família / Amigo(a)   ( ) Liderança Política / Assessor', 3), ('Tipo de qualificação', 1.5)]),
    linha([('Cep', 1.1), ('Logradouro', 4), ('Número', 0.8), ('Complemento', 1.5)]),
    linha([('Bairro', 2), ('Cidade', 2), ('UF', 0.5), ('Região / Setor / Área', 1.6)]),
    linha([('Nome do vinculado / Liderança política /  quem indicou o cadastro', 3), ('Cód.', 0.7), ('Nivel de relacionamento', 1.5)]),
    titulo('Dados cadastrais'),
    linha([('CPF', 1.5), ('Tipo  Documento', 1.5), ('Zona', 0.6), ('Seção', 0.6), ('Nome da seção eleitoral', 2.5)]),
    linha([('Status Voto:  ( ) Certo   ( ) Incerto   ( ) Não   ( ) Em aberto', 1)]),
    linha([('Placa/Outdoor:  ( ) Autorizado   ( ) Não autorizado   ( ) Instalado   ( ) Não contactado', 1)]),
    linha([('Adesivo:  ( ) Autorizado   ( ) Não autorizado   ( ) Instalado   ( ) Não contactado', 1)]),
    linha([('Profissão / Segmento', 2), ('Empresa / Organização', 2), ('Cargo / Ocupação', 2)]),
    titulo('Dados Sociais'),
    linha([('Renda familiar', 1.2), ('Qtd Pessoas', 0.8), ('Grau de instrução', 1.5), ('Religião / Doutrina', 1.5), ('Filiação Partidária', 1.5)]),
    linha([('Doença / dependência', 1.5), ('Medicamentos', 1.5), ('Esporte', 1.2), ('Torcedor do time', 1.2), ('Signo Astral', 1)]),
    linha([('Observações gerais', 1)]),
    linha([('', 1)]),
    titulo('Dependentes'),
    grade([('Nome completo do dependente', 2.6), ('Grau', 1), ('Nascimento', 1), ('Atividade', 1.2), ('Instituição / Escola / Local', 1.6), ('Doença', 1), ('Medicamento', 1)], 4),
    titulo('Bens e Posses'),
    grade([('Tipo do bem', 1.5), ('Tipo / Modelo / Marca (descrição)', 3), ('Observações gerais', 2.5)], 3),
    '\\pard\\sb300\\fs16 %s\\par' % esc('Data: ____/____/________        Assinatura: ______________________________________________'),
    '}',
]
import sys
open(sys.argv[1], 'w', encoding='ascii', newline='\r\n').write('\n'.join(partes) + '\n')
