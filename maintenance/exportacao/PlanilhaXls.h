#pragma once
// A writer of the classic binary workbook (.xls: BIFF8 records in a compound file).
//
//   EscritorXls w(destino);                 // written to a temporary file beside it
//   w.iniciar("Eleitor", {"Cod", "Nome"}, {false, false});
//   w.novaLinha(); w.inteiro(0, 1); w.texto(1, "Ana", 3);
//   if (!w.concluir(&erro)) ...              // renamed into place only on success
//
// A sheet holds 65 536 rows: the header row and 65 535 records. Further records go on to
// sheets named after the first one with a number ("Eleitor 2", ...), header repeated.
// Texts go to the shared-string table; a text longer than a cell takes (32 767 characters)
// is cut, and the cuts are counted.
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <string>
#include <vector>

namespace jov::manutencao::xls {

constexpr int kLinhasPorPlanilha = 65536;
constexpr int kColunasMaximas = 256;
constexpr int kTextoMaximo = 32767;

// Excel's serial day (1900 system) of a date, counting its 29/02/1900; 0 when the date
// lies before 1900-01-01 or after 9999-12-31.
int serialExcel(int ano, int mes, int dia);

class EscritorXls {
public:
    explicit EscritorXls(const QString &destino);
    ~EscritorXls();

    // Header names (an empty name leaves the header cell empty). False when the table has
    // more columns than a sheet.
    bool iniciar(const QString &nomePlanilha, const QStringList &cabecalho, QString *erro);

    void novaLinha();
    void inteiro(int coluna, qint64 v);
    void numero(int coluna, double v);
    void data(int coluna, int serial);               // a date cell (format dd/mm/yyyy)
    void texto(int coluna, const char *utf8, int bytes);
    void texto(int coluna, const QString &t);

    bool concluir(QString *erro);                    // false: nothing is left at the target
    void cancelar();

    int planilhas() const { return int(planilhas_.size()); }
    qint64 registros() const { return registros_; }
    qint64 textosCortados() const { return cortados_; }

private:
    struct Planilha {
        QString nome;
        quint64 inicio;       // offset of its BOF in the sheet area
    };
    void novaPlanilha();
    void fecharPlanilha();
    void celula(quint16 tipo, int coluna, quint16 xf, const void *dados, int n);
    void registro(quint16 tipo, const void *dados, int n);
    void gravarAreaPlanilhas(const char *p, size_t n);
    void descarregar();
    void corrigir(quint64 posicao, const void *dados, int n);
    quint32 indiceTexto(const char *utf8, size_t bytes);
    bool falhou(const QString &motivo, QString *erro);

    QSaveFile arquivo_;
    QString base_;
    QStringList cabecalho_;
    std::vector<quint32> cabecalhoSst_;
    std::vector<Planilha> planilhas_;
    std::string buffer_;          // sheet-area bytes not yet written
    quint64 gravados_ = 0;        // sheet-area bytes already written
    quint64 dimensoes_ = 0;       // offset of the current sheet's DIMENSIONS body
    int linha_ = -1;              // row in the current sheet
    int maiorColuna_ = 0;
    qint64 registros_ = 0;
    qint64 cortados_ = 0;
    qint64 referencias_ = 0;      // cells pointing at shared strings
    bool aberto_ = false;
    QString erroEscrita_;

    // Shared strings: the UTF-8 bytes in one arena, found again through an open table.
    struct Texto {
        quint64 inicio;
        quint32 bytes;
        quint32 hash;
    };
    std::string arena_;
    std::vector<Texto> textos_;
    std::vector<quint32> tabela_;   // index + 1, 0 = free
};

}  // namespace jov::manutencao::xls
