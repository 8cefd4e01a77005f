/*
 * Keeps a drive box, a folder list and an optional file list in step with one current folder, held
 * in atual_. Start-up, a chosen drive and an opened folder all go through irPara(), which checks
 * the folder, stores it, selects its volume, has preencher() rebuild the lists and then emits
 * pastaMudou(). A folder that fails the check emits falhou() and leaves atual_ as it was.
 * Listeners can read the new path from caminho().
 */
#include "NavegadorPastas.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QStorageInfo>

namespace jov::manutencao {

namespace {

// The volumes a user may keep files on: real, ready file systems (no pseudo file systems).
QStringList volumes()
{
    QStringList r;
    for (const QStorageInfo &v : QStorageInfo::mountedVolumes()) {
        if (!v.isValid() || !v.isReady())
            continue;
        const QByteArray tipo = v.fileSystemType();
        static const QList<QByteArray> pseudo = {"proc", "sysfs", "devpts", "cgroup", "cgroup2", "securityfs",
                                                 "debugfs", "tracefs", "mqueue", "pstore", "bpf", "autofs",
                                                 "hugetlbfs", "configfs", "fusectl", "binfmt_misc", "nsfs"};
        // The match is by type name, so a type not named above, such as tmpfs, stays in the list.
        if (pseudo.contains(tipo))
            continue;
        const QString raiz = QDir::toNativeSeparators(v.rootPath());
        if (!r.contains(raiz))
            r.append(raiz);
    }
    // The result is never empty, so voltarAoInicio() can rely on item 0.
    if (r.isEmpty())
        r.append(QDir::toNativeSeparators(QDir::rootPath()));
    std::sort(r.begin(), r.end());
    return r;
}

QString comSeparador(const QString &raiz)
{
    // Prefix tests need the closing separator: without it "/home" would also match "/home2".
    return raiz.endsWith(QDir::separator()) ? raiz : raiz + QDir::separator();
}

// The volume that holds `pasta`: the longest root that begins it.
int volumeDe(const QComboBox *c, const QString &pasta)
{
    int melhor = -1;
    int tamanho = -1;
    for (int i = 0; i < c->count(); ++i) {
        const QString raiz = comSeparador(c->itemText(i));
        // With the volumes "/" and "/home", the folder "/home/x" matches both; "/home/" has 6
        // characters against 1 and wins. With no match the result stays -1.
        if ((comSeparador(pasta).startsWith(raiz, Qt::CaseInsensitive)) && raiz.size() > tamanho) {
            melhor = i;
            tamanho = int(raiz.size());
        }
    }
    return melhor;
}

}  // namespace

NavegadorPastas::NavegadorPastas(QWidget *pai, const QStringList &arquivos)
    : QObject(pai), padroes_(arquivos)
{
    Drive1 = new QComboBox(pai);
    Drive1->setObjectName(QStringLiteral("Drive1"));
    Drive1->addItems(volumes());
    Dir1 = new QListWidget(pai);
    Dir1->setObjectName(QStringLiteral("Dir1"));
    if (!padroes_.isEmpty()) {
        File1 = new QListWidget(pai);
        File1->setObjectName(QStringLiteral("File1"));
        connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
            emit arquivoClicado(QDir::toNativeSeparators(QDir(atual_).filePath(item->text())));
        });
    }
    // File1 must be settled by now because preencher() tests it. Signals emitted during this first
    // move come before a caller can connect to this object.
    voltarAoInicio();
    connect(Drive1, &QComboBox::activated, this, [this](int i) { irParaDrive(i); });
    connect(Dir1, &QListWidget::itemActivated, this,
            [this](QListWidgetItem *item) { abrirItem(Dir1->row(item)); });
}

QString NavegadorPastas::pastaInicial()
{
    return QDir::toNativeSeparators(QDir::homePath());
}

QString NavegadorPastas::caminho() const
{
    const QString nativo = QDir::toNativeSeparators(QDir::cleanPath(atual_));
    if (QDir(atual_).isRoot())
        return comSeparador(nativo);
    return nativo.endsWith(QDir::separator()) ? nativo.chopped(1) : nativo;
}

void NavegadorPastas::voltarAoInicio()
{
    const QString inicio = pastaInicial();
    // If home is refused, falhou() is emitted even when the first volume then opens.
    if (!irPara(inicio))
        irPara(Drive1->itemText(0));
}

bool NavegadorPastas::irPara(const QString &pasta)
{
    const QFileInfo info(pasta);
    QDir d(pasta);
    if (!info.exists() || !info.isDir() || !info.isReadable() || !d.isReadable()) {
        emit falhou();
        return false;
    }
    // Stored absolute and cleaned, since volumeDe() compares plain text and preencher() climbs
    // from it.
    atual_ = QDir::cleanPath(d.absolutePath());
    const int v = volumeDe(Drive1, QDir::toNativeSeparators(atual_));
    if (v >= 0 && v != Drive1->currentIndex()) {
        // Keeps listeners of the box's index from taking this adjustment for a new choice.
        const QSignalBlocker b(Drive1);
        Drive1->setCurrentIndex(v);
    }
    preencher();
    emit pastaMudou();
    return true;
}

bool NavegadorPastas::irParaDrive(int indice)
{
    // The index is tested first, so a bad one never reaches irPara().
    const bool ok = indice >= 0 && indice < Drive1->count() && irPara(Drive1->itemText(indice));
    emit driveMudou();
    return ok;
}

// The folder list as a folder tree shows it: the path from the volume's root down to the
// current folder (each open, indented by its depth), then the current folder's subfolders.
void NavegadorPastas::preencher()
{
    Dir1->clear();
    QStringList caminhos;
    // Climbs from the current folder, prepending each parent, so the root ends up first.
    for (QDir d(atual_);; ) {
        caminhos.prepend(d.absolutePath());
        if (d.isRoot() || !d.cdUp())
            break;
    }
    // Only the part of the path inside the current volume.
    const int v = Drive1->currentIndex();
    if (v >= 0) {
        const QString raiz = QDir::cleanPath(QDir::fromNativeSeparators(Drive1->itemText(v)));
        while (caminhos.size() > 1 && QDir::cleanPath(caminhos.first()) != raiz
               && caminhos[1].startsWith(raiz, Qt::CaseInsensitive))
            caminhos.removeFirst();
    }
    int nivel = 0;
    for (const QString &c : caminhos) {
        // A root such as "/" has an empty fileName(), so the first row shows its path instead.
        const QString nome = nivel == 0 ? QDir::toNativeSeparators(c) : QFileInfo(c).fileName();
        auto *item = new QListWidgetItem(QString(2 * nivel, QLatin1Char(' ')) + nome, Dir1);
        // The row's text is indented and shortened; abrirItem() needs this full path.
        item->setData(Qt::UserRole, c);
        ++nivel;
    }
    // Must run before the subfolders are added, while the last row is still the current folder.
    Dir1->setCurrentRow(Dir1->count() - 1);
    QDir d(atual_);
    const QStringList pastas = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                           QDir::Name | QDir::IgnoreCase);
    for (const QString &p : pastas) {
        auto *item = new QListWidgetItem(QString(2 * nivel, QLatin1Char(' ')) + p, Dir1);
        item->setData(Qt::UserRole, d.filePath(p));
    }
    if (File1) {
        File1->clear();
        File1->addItems(d.entryList(padroes_, QDir::Files, QDir::Name | QDir::IgnoreCase));
    }
}

void NavegadorPastas::abrirItem(int linha)
{
    if (linha < 0 || linha >= Dir1->count())
        return;
    // toString() yields a separate string before irPara() clears Dir1 and deletes this item.
    irPara(Dir1->item(linha)->data(Qt::UserRole).toString());
}

}  // namespace jov::manutencao
