#pragma once
// The drive, folder and file lists of the restore window and the folder picker.
//
// The "drives" are the mounted volumes (on Windows the drive letters); the lists start on the
// volume and the folder of the user's home. The folder list shows the path from the volume's
// root to the current folder and then its subfolders; a double click or Enter opens one. The file
// list, where there is one, shows the current folder's files that match its patterns, without
// regard to case.
#include <QObject>
#include <QString>
#include <QStringList>

class QComboBox;
class QListWidget;
class QWidget;

namespace jov::manutencao {

class NavegadorPastas : public QObject {
    Q_OBJECT
public:
    // `arquivos` empty: no file list.
    NavegadorPastas(QWidget *pai, const QStringList &arquivos = {});

    QComboBox *Drive1;
    QListWidget *Dir1;
    QListWidget *File1 = nullptr;

    // The current folder as the folder list gives it: a volume's root ends with a separator,
    // any other folder does not (native separators).
    QString caminho() const;
    // The first volume's root and the starting folder.
    static QString pastaInicial();

    // Moves the lists to `pasta`; false (and nothing moves) when it cannot be read.
    bool irPara(const QString &pasta);
    // Moves to the drive chosen in the drive list.
    bool irParaDrive(int indice);
    // Back to the starting volume and folder.
    void voltarAoInicio();

signals:
    void driveMudou();     // after a change of drive (whether it worked or not)
    void pastaMudou();     // the folder list moved
    void arquivoClicado(const QString &caminhoCompleto);
    void falhou();         // a drive or folder could not be read

private:
    void preencher();
    void abrirItem(int linha);
    QString atual_;
    QStringList padroes_;
};

}  // namespace jov::manutencao
