#pragma once
// The report connection, the data commands and the printing protocol.
//
//   reports::imprimir(QStringLiteral("Dr_Empresas"), {QString::number(codigo)});
//
//   reports::imprimir(QStringLiteral("Dr_Eleitor"), {codigo}, [&](reports::Relatorio &r) {
//       r.imagem(QStringLiteral("Image1"), foto);    // for this run only
//   });
//
// imprimir closes the command's old result set, runs the command with the parameters in the
// command's order, lets the caller set its additions and shows the preview modally; any
// failure (missing saved query, command error, unknown layout) shows one message and returns
// false.
#include "Dados.h"
#include "Documento.h"
#include "Layout.h"

#include <QImage>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace jov::reports {

// The data environment: the report connection Connection1 (a connection of its own to the
// main database named by bases().Connection1) and the open result set of each command.
class DE {
public:
    // Opens the connection when it is closed or points at another file; throws db::DbError.
    static db::Database &Connection1();
    static void abrirConexao();
    // Closes the connection and every result set (the backup and the restore do it).
    static void fecharConexao();
    static bool conexaoAberta();

    static bool aberto(const QString &comando);
    static void fechar(const QString &comando);
    // Runs a command (its old result set is closed first) and keeps its rows open as its
    // result set. Parameters go in the command's order. Throws ErroRelatorio or db::DbError.
    static const Dados &executar(const QString &comando, const QVariantList &parametros = {});
    // The open result set of a command; null when closed.
    static const Dados *resultado(const QString &comando);
};

// One showing of a layout. What the caller sets here holds for this run only.
class Relatorio {
public:
    explicit Relatorio(const QString &layout);  // throws ErroRelatorio for an unknown layout
    const Layout &layout() const { return *layout_; }

    // Closes the command's result set and runs it with the parameters.
    Relatorio &executar(const QVariantList &parametros = {});
    // Rows handed in by the caller instead of the command (the filtered person lists).
    Relatorio &fonte(db::Recordset linhas);

    Relatorio &texto(const QString &elemento, const QString &t);
    Relatorio &imagem(const QString &elemento, const QImage &i);
    // Replaces the caption of the first control of the report header.
    Relatorio &titulo(const QString &t);

    // The paginated report; a command not yet run is run without parameters first.
    std::shared_ptr<const Documento> documento();
    // Shows the preview modally (through the window registry); returns when it closes.
    int exibir();
    bool exportarPdf(const QString &arquivo, QString *erro = nullptr);

private:
    const Layout *layout_;
    std::unique_ptr<Dados> dados_;
    Acrescimos acrescimos_;
};

bool imprimir(const QString &layout, const QVariantList &parametros = {},
              const std::function<void(Relatorio &)> &acrescimos = {});

// The message shown when a print fails.
void avisarFalha(const QString &layout, const QString &detalhe);

// How the preview asks for a printer and a PDF file name; tests replace them.
struct Dialogos {
    std::function<bool(QPrinter &, QWidget *)> impressora;  // false: cancelled
    std::function<QString(QWidget *, const QString &sugestao)> arquivoPdf;  // empty: cancelled
};
Dialogos &dialogos();

}  // namespace jov::reports
