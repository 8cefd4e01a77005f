#pragma once
// A report layout: its data command, page and bands, read from a JSON file
// (see reports/README-layouts.md). Sizes are in millimetres, font sizes in points.
#include <QFont>
#include <QHash>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

namespace jov::reports {

class ErroRelatorio : public std::runtime_error {
public:
    explicit ErroRelatorio(const QString &m) : std::runtime_error(m.toStdString()) {}
    QString mensagem() const { return QString::fromStdString(what()); }
};

// A named data command: a saved query of the main database, its parameters in order and,
// for a grouped command, its parent columns and the name of its child rows.
struct Comando {
    QString nome;
    QString consulta;
    QStringList parametros;
    QStringList agrupar;  // empty: plain command
    QString filhos;       // child row set of a grouped command
    bool agrupado() const { return !agrupar.isEmpty(); }
};

struct Elemento {
    enum Tipo { Rotulo, Campo, Imagem, Linha, Quadro };
    Tipo tipo = Rotulo;
    QString nome;       // set by callers through this name (Lbl_1, Image1, ...)
    QRectF caixa;       // mm, relative to the band
    QString texto;      // label caption (may hold %D, %p, %P)
    QString coluna;     // bound column
    QString formato;    // display format
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    bool cresce = false;    // text grows over several lines
    double espessura = 0.2; // lines and frames, mm
};

struct Secao {
    bool existe = false;
    double altura = 0;  // mm
    std::vector<Elemento> elementos;
};

struct Layout {
    QString nome;
    QString titulo;        // preview window caption
    Comando comando;       // empty name: rows come from the caller
    QSizeF papel{210, 297};
    QMarginsF margens{10, 10, 10, 10};
    Secao cabecalhoRelatorio, cabecalhoPagina, cabecalhoGrupo, rodapeGrupo, detalhe,
        rodapePagina, rodapeRelatorio;

    // Every bound column of the layout, as written in it.
    QStringList colunas() const;
    // The first element with this name in any band; null when none.
    const Elemento *elemento(const QString &nome) const;
};

// Reads a layout from its JSON text; throws ErroRelatorio naming the problem.
Layout lerLayout(const QByteArray &json, const QString &origem = QString());
Layout lerLayoutArquivo(const QString &arquivo);

// The layouts the program prints, loaded once from the resource folder ":/jov/layouts".
class Layouts {
public:
    // Loads every layout file (again); returns the problems found (empty when all loaded).
    static QStringList carregar(const QString &pasta = QStringLiteral(":/jov/layouts"));
    // The layout by name (case-insensitive); loads the files on first use. Null when absent.
    static const Layout *obter(const QString &nome);
    static QStringList nomes();
    // Adds a layout (or replaces the one of the same name) until the next carregar().
    static void adicionar(Layout layout);
    // The command by name, from the layout that declares it; null when absent.
    static const Comando *comando(const QString &nome);
};

}  // namespace jov::reports
