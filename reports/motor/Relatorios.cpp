/*
 * Runs the data commands of the layouts, joins their rows with the caller's additions and shows
 * the resulting document in a preview. The DE functions share one Ambiente, which holds the
 * connection and the last result set of each command. A Relatorio takes its layout at
 * construction, gets its rows from executar or fonte, collects additions, and only then builds a
 * Documento. imprimir runs that sequence in one go and turns exceptions into a message.
 */
#include "Relatorios.h"

#include "Frm_Visualizacao.h"
#include "db/Base.h"
#include "ui/Janelas.h"
#include "ui/Mensagens.h"
#include "ui/Relogio.h"

#include <QFileDialog>
#include <QMap>
#include <QPrintDialog>
#include <QPrinter>

namespace jov::reports {

namespace {

struct Ambiente {
    std::shared_ptr<db::Database> conexao;
    // Keys go through toCaseFolded() in each access, so "Cmd" and "CMD" share one entry; new code
    // must fold them too.
    QMap<QString, std::shared_ptr<const Dados>> resultados;  // folded command name
};
Ambiente &ambiente()
{
    static Ambiente a;
    return a;
}

const Comando &comandoDe(const QString &nome)
{
    const Comando *c = Layouts::comando(nome);
    if (!c)
        throw ErroRelatorio(QStringLiteral("Comando inexistente: ") + nome);
    return *c;
}

}  // namespace

db::Database &DE::Connection1()
{
    Ambiente &a = ambiente();
    const QString caminho = bases().Connection1;
    // When bases() names another file, closing also drops the result sets read from the old one.
    // It resets the same a.conexao, so the next test opens the new file.
    if (a.conexao && a.conexao->path() != caminho)
        fecharConexao();
    if (!a.conexao) {
        if (caminho.isEmpty())
            throw db::DbError(QStringLiteral("Conexão de relatórios sem base de dados"));
        a.conexao = db::Database::open(caminho, senhaBase(), db::OpenOptions{true, 5000});
    }
    return *a.conexao;
}

void DE::abrirConexao() { Connection1(); }

void DE::fecharConexao()
{
    ambiente().resultados.clear();
    ambiente().conexao.reset();
}

bool DE::conexaoAberta() { return ambiente().conexao != nullptr; }

bool DE::aberto(const QString &comando) { return ambiente().resultados.contains(comando.toCaseFolded()); }

void DE::fechar(const QString &comando) { ambiente().resultados.remove(comando.toCaseFolded()); }

// The reference belongs to the result map: it ends when the command is run again or closed, or
// when the connection is closed.
const Dados &DE::executar(const QString &comando, const QVariantList &parametros)
{
    const Comando &c = comandoDe(comando);
    // Done before the checks and the query, so a failed run leaves the command closed instead of
    // showing the previous rows.
    fechar(comando);
    if (parametros.size() > c.parametros.size())
        throw ErroRelatorio(QStringLiteral("Parâmetros demais para o comando ") + c.nome);
    db::Database &base = Connection1();
    db::Query q = base.query(c.consulta);
    // Missing trailing values are set as an empty QVariant: with three parameters and one value
    // given, the second and third are still set. Surplus values were refused above.
    for (int i = 0; i < c.parametros.size(); ++i)
        q.set(c.parametros[i], i < parametros.size() ? parametros[i] : QVariant());
    auto dados = std::make_shared<const Dados>(q.open(), c);
    ambiente().resultados.insert(comando.toCaseFolded(), dados);
    return *dados;
}

const Dados *DE::resultado(const QString &comando)
{
    auto it = ambiente().resultados.constFind(comando.toCaseFolded());
    return it == ambiente().resultados.constEnd() ? nullptr : it->get();
}

Relatorio::Relatorio(const QString &layout) : layout_(Layouts::obter(layout))
{
    if (!layout_)
        throw ErroRelatorio(QStringLiteral("Layout inexistente: ") + layout);
}

Relatorio &Relatorio::executar(const QVariantList &parametros)
{
    if (layout_->comando.nome.isEmpty())
        throw ErroRelatorio(QStringLiteral("O layout %1 não tem comando").arg(layout_->nome));
    // Keeps a Dados object of its own, so dados_ does not dangle when DE drops its entry.
    dados_ = std::make_unique<Dados>(DE::executar(layout_->comando.nome, parametros));
    return *this;
}

// The layout's command is passed on only for its grouping; a plain layout gets an empty Comando,
// and no query is run.
Relatorio &Relatorio::fonte(db::Recordset linhas)
{
    dados_ = std::make_unique<Dados>(std::move(linhas), layout_->comando.agrupado() ? layout_->comando : Comando{});
    return *this;
}

Relatorio &Relatorio::texto(const QString &elemento, const QString &t)
{
    acrescimos_.texto(elemento, t);
    return *this;
}

Relatorio &Relatorio::imagem(const QString &elemento, const QImage &i)
{
    acrescimos_.imagem(elemento, i);
    return *this;
}

Relatorio &Relatorio::titulo(const QString &t)
{
    // Only a label or a field can carry a title; a header with just images, lines or frames ends
    // in the exception. temTitulo is separate from the text, so an empty title still counts as
    // set.
    for (const Elemento &e : layout_->cabecalhoRelatorio.elementos)
        if (e.tipo == Elemento::Rotulo || e.tipo == Elemento::Campo) {
            acrescimos_.titulo = t;
            acrescimos_.temTitulo = true;
            return *this;
        }
    throw ErroRelatorio(QStringLiteral("O layout %1 não tem título").arg(layout_->nome));
}

std::shared_ptr<const Documento> Relatorio::documento()
{
    // A layout without a command makes executar throw, so such a report needs fonte first.
    // Additions made after this call do not reach the document built here.
    if (!dados_)
        executar();
    return std::make_shared<const Documento>(*layout_, *dados_, acrescimos_, ui::hoje());
}

int Relatorio::exibir()
{
    auto *janela = new Frm_Visualizacao(documento(), ui::Janelas::principal());
    ui::Janelas::adotar(janela);
    return ui::Janelas::exibir(janela);
}

// A failure while building the document is thrown; only the export itself reports through erro.
bool Relatorio::exportarPdf(const QString &arquivo, QString *erro)
{
    return documento()->exportarPdf(arquivo, erro);
}

void avisarFalha(const QString &layout, const QString &detalhe)
{
    ui::msgBox(QStringLiteral("Não foi possível imprimir o relatório %1.\n%2").arg(layout, detalhe),
               ui::Icone::Critico);
}

bool imprimir(const QString &layout, const QVariantList &parametros,
              const std::function<void(Relatorio &)> &acrescimos)
{
    std::unique_ptr<Relatorio> r;
    // Declared outside the try because the preview opens after it: only the preparation is turned
    // into a message here.
    std::shared_ptr<const Documento> doc;
    try {
        r = std::make_unique<Relatorio>(layout);
        r->executar(parametros);
        if (acrescimos)
            acrescimos(*r);
        doc = r->documento();
    } catch (const ErroRelatorio &e) {
        avisarFalha(layout, e.mensagem());
        return false;
    } catch (const db::DbError &e) {
        avisarFalha(layout, e.message());
        return false;
    } catch (const std::exception &e) {
        avisarFalha(layout, QString::fromLocal8Bit(e.what()));
        return false;
    }
    // Reached only with a finished document. The true returned below says that the preview was
    // shown, not that something was printed.
    auto *janela = new Frm_Visualizacao(doc, ui::Janelas::principal());
    ui::Janelas::adotar(janela);
    ui::Janelas::exibir(janela);
    return true;
}

// Returns a reference to the one shared object, so replacing a member changes it for later callers
// as well.
Dialogos &dialogos()
{
    static Dialogos d{
        [](QPrinter &impressora, QWidget *pai) {
            QPrintDialog dlg(&impressora, pai);
            return dlg.exec() == QDialog::Accepted;
        },
        [](QWidget *pai, const QString &sugestao) {
            return QFileDialog::getSaveFileName(pai, QStringLiteral("Exportar para PDF"), sugestao,
                                                QStringLiteral("PDF (*.pdf)"));
        }};
    return d;
}

}  // namespace jov::reports
