/*
 * Lays the statistics out in character cells on a print surface, section by section, taking its
 * data from the window's labels and grids instead of the database. One Estatisticas object serves
 * one job; its field L is the current line, which the sections advance by hand and the page break
 * check sets back to the top of a new page. The overload that takes only the window picks the
 * printer, runs the layout and tells the user how it went.
 */
#include "ImpressaoEstatisticas.h"

#include "Frm_Trabalha_Eleitor.h"
#include "print/Impressao.h"
#include "print/SuperficieQPrinter.h"
#include "ui/Grade.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace jov::reports {

namespace {

FabricaImpressoraEstatisticas &fabrica()
{
    static FabricaImpressoraEstatisticas f;
    return f;
}

// Holds references to the surface and the window, so both must outlive it; it is used as a
// temporary for one call of imprimir.
class Estatisticas {
public:
    Estatisticas(print::SuperficieImpressao &s, const Frm_Trabalha_Eleitor &w, const QDate &hoje)
        : s_(s), w_(w), hoje_(hoje) {}

    void imprimir()
    {
        // The page count starts again with each job; the names set here are not fields of the
        // class and outlast it.
        Pagina_Atual = 1;
        Margem_Esquerda = 10;
        Linhas_Pagina = 65;
        Ajuste_Fonte = ajusteFonteDe(s_.nomeDispositivo());
        s_.definirFonte(print::fontePadrao());

        // 1.
        cabecalho(12);
        L = 4;

        // 2. neighbourhoods
        L = texto(QStringLiteral("Eleitores por Bairro / Cidade"), L, 9, 8);
        secao();
        meioPasso();
        texto(QStringLiteral("Cidade"), L, 9, 8);
        texto(QStringLiteral("Bairro"), L, 40, 8);
        texto(QStringLiteral("Quantidade"), L, 60, 8);
        texto(QStringLiteral("Percentual"), L, 75, 8);
        L += 1;
        secao();
        // 3.
        const ui::GradeLista *b = w_.Grid_Bairro;
        // The line is advanced and the break checked before the row is drawn, so its four cells
        // and its rule end up on the same page.
        for (int r = 0; r < b->linhas(); ++r) {
            L += 1;
            quebra();
            texto(b->texto(r, 0), L, 12, 6);
            texto(b->texto(r, 1), L, 40, 6);
            texto(b->texto(r, 2), L, 63, 6);
            texto(b->texto(r, 3), L, 77, 6);
            regua(L, 9, 99, 1, Qt::DashLine);
        }

        // 4. levels
        L += 1;
        texto(QStringLiteral("Nível de relacionamento: "), L, 9, 8);
        L += 1;
        secao();
        L += 1;
        texto(QStringLiteral("Tipo de pessoa"), L, 11, 8);
        texto(QStringLiteral("Quantidade"), L, 40, 8);
        meioPasso();
        regua(L, 11, 99, 2, Qt::DashLine);
        // 5.
        linhasDeGrade(w_.Grid1);

        // 6. authorisations
        L += 1;
        texto(QStringLiteral("Autorizações: "), L, 9, 10);
        L += 1;
        secao();
        L += 1;
        texto(QStringLiteral("Placas: "), L, 9, 8);
        texto(QStringLiteral("Adesivos: "), L, 30, 8);
        meioPasso();
        secao();
        L += 1;
        // 7.
        autorizacao(QStringLiteral("Autorizada"), w_.Lbl_Tot_Pl_Aut, w_.Lbl_Tot_Ad_auto);
        quebra();
        L += 1;
        autorizacao(QStringLiteral("Não Autorizada"), w_.Lbl_Tot_Pl_Nao, w_.Lbl_Tot_Ad_Nao);
        L += 1;
        autorizacao(QStringLiteral("Instalada"), w_.Lbl_Tot_Pl_Inst, w_.Lbl_Tot_Ad_Inst);
        L += 1;
        autorizacao(QStringLiteral("Não contactada"), w_.Lbl_Tot_Pl_Cont, w_.Lbl_Tot_Ad_Cont);

        // 8. votes
        L += 1;
        quebra();
        texto(QStringLiteral("Confirmações de votos: "), L, 9, 10);
        L += 1;
        secao();
        L += 1;
        texto(QStringLiteral("Certo : ") + w_.Lbl_Voto_Certo->text(), L, 11, 8);
        L += 1;
        texto(QStringLiteral("Não : ") + w_.Lbl_Voto_Nao->text(), L, 11, 8);
        L += 1;
        texto(QStringLiteral("Incerto : ") + w_.Lbl_Voto_Incerto->text(), L, 11, 8);
        L += 1;
        texto(QStringLiteral("Em aberto : ") + w_.Lbl_Voto_Aberto->text(), L, 11, 8);

        // 9. sex
        L += 1;
        quebra();
        texto(QStringLiteral("Totais por Sexo: "), L, 9, 10);
        L += 1;
        secao();
        L += 1;
        texto(QStringLiteral("Feminino : ") + w_.Lbl_Tot_Fem->text(), L, 11, 10);
        L += 1;
        texto(QStringLiteral("Masculino : ") + w_.Lbl_Tot_Masc->text(), L, 11, 10);

        // 10.-13. the description-and-count grids
        L += 1;
        texto(QStringLiteral("Totais por estado civil: "), L, 9, 10);
        meioPasso();
        secao();
        linhasDeGrade(w_.Grid_civil);

        L += 1;
        texto(QStringLiteral("Totais por Profissões: "), L, 9, 10);
        meioPasso();
        secao();
        linhasDeGrade(w_.Grid_Prof);

        L += 1;
        texto(QStringLiteral("Totais por Naturalidade: "), L, 9, 10);
        L += 1;
        secao();
        linhasDeGrade(w_.Grid_natural);

        L += 1;
        texto(QStringLiteral("Totais por Qualificação: "), L, 9, 10);
        meioPasso();
        secao();
        linhasDeGrade(w_.Grid_Quali);

        // 14.
        quebra();
        secao();
        L += 1;
        texto(QStringLiteral("Família / Amigo(a): ") + w_.Lbl_QUALI_1->text(), L, 11, 10);
        L += 1;
        texto(QStringLiteral("Liderança Política / Assessor: ") + w_.Lbl_QUALI_2->text(), L, 11, 10);

        // 15.
        L += 1;
        quebra();
        secao();
        L += 1;
        texto(QStringLiteral("Total cadastrados: ") + w_.Lbl_Tot_Cadastro->text(), L, 11, 12);
        L += 1;
        Linha_Atual = L;
    }

private:
    int texto(const QString &t, double linha, double coluna, int tamanho, bool negrito = true,
              bool italico = false)
    {
        return Imprime_Texto(s_, t, linha, coluna, tamanho, negrito, italico);
    }
    void regua(double linha, double de, double comprimento, double largura, Qt::PenStyle estilo)
    {
        Imprime_Linha(s_, linha, de, comprimento, largura, estilo);
    }
    void secao() { regua(L, 9, 99, 2, Qt::DashLine); }
    // Rounds half to even in the default rounding mode, so only an odd line moves on: 5 gives 5.5
    // and then 6, while 4 gives 4.5 and stays 4.
    void meioPasso() { L = int(std::nearbyint(L + 0.5)); }

    // The page header for the current line; returns the first body line.
    int cabecalho(int linha)
    {
        if (linha >= 55) {
            s_.novaPagina();
            linha = 0;
        }
        if (linha == 0) {
            texto(QStringLiteral("Pág: ") + QString::number(Pagina_Atual), 64, 79, 9, false);
            regua(4, 6, 99, 2, Qt::DotLine);
        }
        texto(hoje_.toString(QStringLiteral("dd/MM/yyyy")), 2, 76, 9, false);
        ++Pagina_Atual;
        texto(QStringLiteral("Estatísticas Gerais"), 2, 15, 12, true, true);
        return 8;
    }
    void quebra()
    {
        if (L + 5 > Linhas_Pagina)
            L = cabecalho(L);
    }
    void linhasDeGrade(const ui::GradeLista *g)
    {
        // An empty grid draws nothing and leaves L where it was.
        for (int r = 0; r < g->linhas(); ++r) {
            L += 1;
            quebra();
            texto(g->texto(r, 0), L, 12, 6);
            texto(g->texto(r, 1), L, 44, 6);
            regua(L, 9, 99, 1, Qt::DotLine);
        }
    }
    void autorizacao(const QString &rotulo, const QLabel *placa, const QLabel *adesivo)
    {
        // Signs go to column 11 and stickers to column 30 of the same line; L is not advanced, so
        // the caller has to step it.
        texto(rotulo + QStringLiteral(" : ") + placa->text(), L, 11, 8);
        texto(rotulo + QStringLiteral(" : ") + adesivo->text(), L, 30, 8);
    }

    print::SuperficieImpressao &s_;
    const Frm_Trabalha_Eleitor &w_;
    QDate hoje_;
    int L = 0;
};

}  // namespace

void definirImpressoraEstatisticas(FabricaImpressoraEstatisticas f) { fabrica() = std::move(f); }

void Imprime_Estatisticas(print::SuperficieImpressao &superficie, const Frm_Trabalha_Eleitor &janela,
                          const QDate &hoje)
{
    Estatisticas(superficie, janela, hoje).imprimir();
}

bool Imprime_Estatisticas(const Frm_Trabalha_Eleitor &janela)
{
    bool ok = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        std::unique_ptr<print::SuperficieImpressao> s = fabrica() ? fabrica()() : print::SuperficieQPrinter::naImpressoraPadrao();
        // The cast is null for a surface that is not a SuperficieQPrinter. Such a surface skips
        // the printer check, the cell size and the closing call, and counts as sent when the
        // layout ends without an exception.
        auto *qp = dynamic_cast<print::SuperficieQPrinter *>(s.get());
        if (s && (!qp || qp->ativa())) {
            if (qp)
                qp->definirCelula(print::SuperficieQPrinter::kCelulaCaractereLargura,
                                  print::SuperficieQPrinter::kCelulaCaractereAltura);
            Imprime_Estatisticas(*s, janela, ui::hoje());
            ok = !qp || qp->terminar();
        }
    } catch (const std::exception &) {
        ok = false;
    }
    // Placed after the catch so the cursor is given back on failure too, and before the message
    // boxes so they appear with the normal pointer.
    QApplication::restoreOverrideCursor();
    if (ok)
        ui::msgBox(QStringLiteral("Aguarde sua Impressão ?"), ui::Icone::Informacao);
    else
        ui::msgBox(QStringLiteral("Problemas com a impressora, favor verificar!"), ui::Icone::Nenhum, QString(),
                   ui::Botoes::Ok);
    return ok;
}

}  // namespace jov::reports
