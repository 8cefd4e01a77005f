/*
 * Draws a financial statement line by line on a print surface: credits, debits, then totals and
 * balance. Imprime_Totais opens the surface, runs the layout and turns a failure into one message.
 * The layout walks the page with the line counter L, which the drawing steps read and move on.
 * Entries come from two list queries bound to the same period and are summed in whole cents while
 * they print, so the balance is known only after both lists have run.
 */
#include "Extrato.h"

#include "checks/Dinheiro.h"
#include "db/Base.h"
#include "print/Extenso.h"
#include "print/Impressao.h"
#include "print/SuperficieQPrinter.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QCursor>
#include <QGuiApplication>
#include <QPrinter>
#include <QPrinterInfo>

#include <cmath>

namespace jov::finance {

namespace {

// A static inside the function is built on first use, so a factory can be installed even while
// other statics are still being initialised.
FabricaImpressora &fabrica()
{
    static FabricaImpressora f;
    return f;
}

struct Ampulheta {
    // Qt stacks override cursors, so each set needs its restore; tying the pair to the object's
    // lifetime keeps them matched when an exception leaves the block.
    Ampulheta() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }
    ~Ampulheta() { QGuiApplication::restoreOverrideCursor(); }
};

QString valor(qint64 centavos) { return dinheiro::formatarValor(centavos); }

// "R$ ###,###,##0.00" with the sign in front, as a one-section format writes it.
QString moeda(const QString &prefixo, qint64 centavos)
{
    return centavos < 0 ? u'-' + prefixo + valor(-centavos) : prefixo + valor(centavos);
}

const QString kTitulo = QStringLiteral("Relatório Financeiro          ");

// One object prints one statement, as nothing sets the sums back to zero. The surface and the
// period are held by reference and must outlive it.
class Extrato {
public:
    Extrato(print::SuperficieImpressao &s, const PeriodoExtrato &p, const QDate &hoje)
        : s_(s), p_(p), hoje_(hoje) {}

    void imprimir()
    {
        Pagina_Atual = 1;
        Margem_Esquerda = 10;
        Linhas_Pagina = 65;
        Ajuste_Fonte = ajusteFonteDe(s_.nomeDispositivo());
        s_.definirFonte(print::fontePadrao());

        L = cabecalho(9) - 1;

        // Credits.
        L = texto(QStringLiteral("Créditos(R$)"), L, 3, 8, true);
        L = meioPasso(L);
        titulosColunas(QStringLiteral("Valor (R$)  e OBS"));
        db::Recordset cred = lista(QStringLiteral("SP_LISTA_FINANCEIRO_CREDITO"));
        for (; !cred.EOF_(); cred.MoveNext())
            lancamento(cred, 6, totalCreditos_);
        quebra();
        regua(L, 4, 99, 2, Qt::DashLine);
        L = meioPasso(L);
        totalSecao(QStringLiteral(" - Valor total dos créditos -----> "), totalCreditos_);
        // lancamento counts both sections in this field, so it restarts once the credit count is
        // printed.
        quantidade_ = 0;
        L = meioPasso(L);

        // Debits.
        db::Recordset deb = lista(QStringLiteral("SP_LISTA_FINANCEIRO_debito"));
        L += 1;
        L = texto(QStringLiteral("Débitos(R$)"), L, 3, 8, true);
        L = meioPasso(L);
        titulosColunas(QStringLiteral("Valor (R$) e OBS"));
        for (; !deb.EOF_(); deb.MoveNext())
            lancamento(deb, 7, totalDebitos_);
        regua(L, 4, 99, 2, Qt::DashLine);
        L = meioPasso(L);
        totalSecao(QStringLiteral(" - Valor total dos débitos -----> "), totalDebitos_);
        quantidade_ = 0;
        L = passoEMeio(L);

        // Totals and balance.
        regua(L, 4, 99, 3, Qt::DashLine);
        L += 1;
        const qint64 saldo = totalCreditos_ - totalDebitos_;
        quebra();
        texto(QStringLiteral("Totais dos Créditos ----> "), L, 55, 10, true);
        texto(valor(totalCreditos_) + QStringLiteral(" + "), L, 96, 10, false, true);
        L += 1;
        texto(QStringLiteral("Totais dos Débitos -----> "), L, 55, 10, true);
        texto(valor(totalDebitos_) + QStringLiteral(" - "), L, 96, 10, false, true);
        L = passoEMeio(L);
        regua(L, 80, 45, 4, Qt::DashLine);
        L += 1;
        // The amount is drawn before its label because the line returned here places the balance
        // in words below it.
        const int abaixo = texto(moeda(QStringLiteral("R$  "), saldo), L, 96, 12, true, true);
        texto(QStringLiteral("Total geral ----->"), L, 60, 12, true);
        L = abaixo + 1;
        texto(u'(' + Valor_Extenso(saldo, QStringLiteral("Reais"), QStringLiteral("Real")) + u')', L, 96, 9, true,
              true);
        Linha_Atual = L;
    }

private:
    int texto(const QString &t, double linha, double coluna, int tamanho, bool negrito = false,
              bool direita = false, bool italico = false)
    {
        return Imprime_Texto(s_, t, linha, coluna, tamanho, negrito, italico, false, QString(), direita);
    }
    void regua(double linha, double de, double comprimento, double largura, Qt::PenStyle estilo)
    {
        Imprime_Linha(s_, linha, de, comprimento, largura, estilo);
    }

    // The page header; returns the first body line.
    int cabecalho(int linha)
    {
        if (linha >= Linhas_Pagina - 10) {
            s_.novaPagina();
            linha = 0;
        }
        if (linha == 0) {
            texto(QStringLiteral("Pág: ") + QString::number(Pagina_Atual), 64, 79, 9);
            regua(4, 6, 99, 2, Qt::DotLine);
        }
        texto(hoje_.toString(QStringLiteral("dd/MM/yyyy")), 2, 76, 9);
        ++Pagina_Atual;
        texto(kTitulo, 2, 15, 12, true, false, true);
        texto(QStringLiteral("Periodo ") + p_.textoInicio + QStringLiteral(" a ") + p_.textoFim, 4, 10, 10, true);
        return 8;
    }

    void quebra()
    {
        // With 65 lines, L = 55 stays and L = 56 breaks, which leaves room for a two-line entry.
        if (L + 10 > Linhas_Pagina)
            L = cabecalho(L);
    }

    void titulosColunas(const QString &valorObs)
    {
        texto(QStringLiteral("Data"), L, 4, 6, true);
        texto(QStringLiteral("Descrição"), L, 12, 6, true);
        texto(QStringLiteral("CNPJ/CPF e NOME"), L, 30, 6, true);
        texto(QStringLiteral("Nº DOC e Descrição DOC"), L, 55, 6, true);
        texto(valorObs, L, 75, 6, true);
        regua(L, 4, 99, 2, Qt::DashLine);
        L += 1;
        regua(L, 4, 99, 2, Qt::DashLine);
    }

    db::Recordset lista(const QString &consulta)
    {
        return Db_Principal()
            .query(consulta)
            .set(QStringLiteral("Data1"), p_.inicio)
            .set(QStringLiteral("Data2"), p_.fim)
            .open();
    }

    // Takes two print lines per entry. total refers to the section's own sum, so the same code
    // serves credits and debits.
    void lancamento(const db::Recordset &rs, int tamanhoData, qint64 &total)
    {
        quebra();
        ++quantidade_;
        const qint64 v = rs.cents(QStringLiteral("Valor"));
        texto(rs.dateText(QStringLiteral("Data")), L, 4, tamanhoData);
        texto(rs.text(QStringLiteral("desc_despesa")), L, 12, 6);
        texto(rs.text(QStringLiteral("CNPJ")), L, 30, 6);
        texto(rs.text(QStringLiteral("Num_DOC")), L, 55, 6);
        texto(valor(v), L, 80, 6, false, true);
        texto(rs.text(QStringLiteral("nome")), L + 1, 30, 6);
        texto(rs.text(QStringLiteral("desc_doc")), L + 1, 55, 6);
        texto(rs.text(QStringLiteral("obs")), L + 1, 65, 6);
        regua(L, 4, 99, 1, Qt::DotLine);
        total += v;
        L += 2;
    }

    void totalSecao(const QString &rotulo, qint64 total)
    {
        texto(QStringLiteral("Total de Lançamentos -----> ") + contagem(quantidade_) + rotulo, L, 32, 10);
        texto(moeda(QStringLiteral("R$ "), total), L, 96, 10, true, true);
    }

    print::SuperficieImpressao &s_;
    const PeriodoExtrato &p_;
    QDate hoje_;
    int L = 0;
    qint64 totalCreditos_ = 0, totalDebitos_ = 0, quantidade_ = 0;
};

}  // namespace

void definirImpressoraExtrato(FabricaImpressora f) { fabrica() = std::move(f); }

std::unique_ptr<print::SuperficieImpressao> abrirImpressoraExtrato()
{
    return fabrica() ? fabrica()() : print::SuperficieQPrinter::naImpressoraPadrao();
}

// Under the default rounding mode 7 gives 7.5 and then 8, while 8 gives 8.5 and stays 8: an even
// line does not move.
int meioPasso(int linha) { return int(std::nearbyint(linha + 0.5)); }
// 7 gives 8.5 and then 8; 8 gives 9.5 and then 10.
int passoEMeio(int linha) { return int(std::nearbyint(linha + 1.5)); }

QString contagem(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

void Imprime_Extrato(print::SuperficieImpressao &superficie, const PeriodoExtrato &periodo, const QDate &hoje)
{
    Extrato(superficie, periodo, hoje).imprimir();
}

bool Imprime_Totais(const PeriodoExtrato &periodo)
{
    bool ok = false;
    {
        // The inner block ends before the message below, so the wait cursor is gone while the user
        // reads it.
        Ampulheta a;
        try {
            std::unique_ptr<print::SuperficieImpressao> s = abrirImpressoraExtrato();
            // Null for a surface of another kind, which is then taken as ready and needs no
            // terminar.
            auto *qp = dynamic_cast<print::SuperficieQPrinter *>(s.get());
            if (s && (!qp || qp->ativa())) {
                // The printer's scale in characters: 12 to the inch across, 6 down.
                if (qp)
                    qp->definirCelula(print::SuperficieQPrinter::kCelulaCaractereLargura,
                                      print::SuperficieQPrinter::kCelulaCaractereAltura);
                Imprime_Extrato(*s, periodo, ui::hoje());
                // ok can turn true only here, after the whole layout has run; a null surface, an
                // inactive printer or an exception leaves it false.
                ok = !qp || qp->terminar();
            }
        } catch (const std::exception &) {
            ok = false;
        }
    }
    if (!ok)
        ui::msgBox(QStringLiteral("Problemas com a impressora, favor verificar!"), ui::Icone::Nenhum, QString(),
                   ui::Botoes::Ok);
    return ok;
}

}  // namespace jov::finance
