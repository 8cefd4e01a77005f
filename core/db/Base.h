#pragma once
// Where the databases are and the connections every window runs its queries through.
#include "Database.h"

#include <QString>
#include <functional>
#include <memory>

namespace jov {

// Settings-file access with the usual profile rules: sections and keys without regard to
// case, a missing file/section/key reads as "", values are cut at 254 characters, writing
// keeps every other line and replaces the file safely. Writing refuses (returns false,
// changes nothing) a section, key or value with a line break, so none can plant a line.
QString Le_INI(const QString &secao, const QString &chave, const QString &arquivo);
bool Grava_INI(const QString &secao, const QString &chave, const QString &valor,
               const QString &arquivo);

// The program folder (the executable's, without trailing separator); tests may point it
// elsewhere.
QString pastaPrograma();
void definirPastaPrograma(const QString &pasta);
// The settings file beside the program, found whatever the case of its name ("rede.ini").
QString arquivoRede();

// The database handles, set only by Abre_Base.
struct Bases {
    QString Pasta_Base;     // with trailing separator
    QString Caminho_Base;   // Pasta_Base + "jov.mdb"
    QString Caminho_CEP;    // Pasta_Base + "CEP.mdb"
    QString Caminho_Foto;   // Pasta_Base + "foto.mdb"
    std::shared_ptr<db::Database> Db_Principal;  // null when not opened
    std::shared_ptr<db::Database> Db_CEP;        // null when missing or unreadable
    QString Connection1;    // the report connection: the main database's path
};
Bases &bases();

// The main database; throws db::DbError when it is not open.
db::Database &Db_Principal();

// Opens the main and postal-code databases from the folder named in rede.ini. On failure of
// the main database: runs the failure hook (stops the start-up), shows "Base nao encontrada"
// with the reason on a second line (information icon; the reason is logged too) and then the database-error hook. Returns whether the main database
// opened (callers may ignore it).
bool Abre_Base();
// The same opening without any message or hook (after a backup or restore, whose window
// reports a failure itself); `motivo` receives why the main database did not open.
bool Abre_Base_Silenciosa(QString *motivo = nullptr);
// Adds a dated line to jov.log beside the program's settings (failures worth keeping for
// whoever looks after the office's machines; never a password).
void registrarOcorrencia(const QString &texto);
// Closes every connection (backup and restore close them before touching the files).
void Fecha_Bases();
// Closes only the postal-code connection, and opens it again from Caminho_CEP (as Abre_Base
// opens it); false, with the reason in `motivo`, when the base is missing or unreadable.
// The postal-code base comes from outside: its connection only reads (its saved query is
// the file's own text) and a statement of it that runs longer than this is stopped (a
// street search through a whole country's base takes about a second).
void Fecha_CEP();
bool Abre_CEP(QString *motivo = nullptr);
constexpr int kLimiteComandoCepMs = 5000;

struct GanchosBase {
    std::function<void()> antesDaMensagem;  // e.g. stop the start-up timer
    std::function<void()> janelaErroBase;   // show the database-error window
};
GanchosBase &ganchosBase();

// The database password (a setting beside the program; never shown or logged).
QString senhaBase();

}  // namespace jov
