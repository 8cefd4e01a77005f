// Loadable extension for the sqlite3 shell: the same collation PT, folding like() and
// jov_chave() that the program registers on its connections, so the shell can run the
// program's statements against jov.mdb as a reference (".load path/to/this/module").
#include "db/Texto.h"

#include <sqlite3ext.h>
// Declares the pointer through which an extension reaches SQLite's functions;
// SQLITE_EXTENSION_INIT2 must fill it before the first sqlite3_ call.
SQLITE_EXTENSION_INIT1

#include <string>
#include <string_view>

namespace {

using namespace jov::db;

int collation(void *, int la, const void *a, int lb, const void *b)
{
    return texto::comparar(std::string_view(static_cast<const char *>(a), size_t(la)),
                           std::string_view(static_cast<const char *>(b), size_t(lb)));
}

// NULL becomes an empty view. The text is fetched before its byte count, so that the count belongs
// to the UTF-8 form.
std::string_view valor(sqlite3_value *v)
{
    const char *s = reinterpret_cast<const char *>(sqlite3_value_text(v));
    return std::string_view(s ? s : "", s ? size_t(sqlite3_value_bytes(v)) : 0);
}

void like(sqlite3_context *ctx, int argc, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL || sqlite3_value_type(argv[1]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    char32_t esc = 0;
    if (argc == 3) {
        std::string_view e = valor(argv[2]);
        size_t i = 0;
        // `i` ends just past the first character, so "é" passes with both its bytes used, while
        // "ab" stops at 1 of 2 and is refused.
        if (e.empty() || (esc = texto::proximo(e, i), i != e.size())) {
            sqlite3_result_error(ctx, "ESCAPE expression must be a single character", -1);
            return;
        }
    }
    sqlite3_result_int(ctx, texto::like(valor(argv[0]), valor(argv[1]), esc));
}

void chave(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const std::string out = texto::chave(valor(argv[0]));
    // SQLITE_TRANSIENT makes SQLite copy the text, since `out` is gone on return.
    sqlite3_result_text(ctx, out.data(), int(out.size()), SQLITE_TRANSIENT);
}

}  // namespace

extern "C" int sqlite3_extension_init(sqlite3 *db, char **, const sqlite3_api_routines *api)
{
    SQLITE_EXTENSION_INIT2(api);
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS;
    int rc = sqlite3_create_collation_v2(db, "PT", SQLITE_UTF8, nullptr, collation, nullptr);
    // Both argument counts are registered because SQLite calls the three-argument form for LIKE
    // with ESCAPE. The first failure skips the rest and is returned, so the load fails.
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 2, flags, nullptr, like, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "like", 3, flags, nullptr, like, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function(db, "jov_chave", 1, flags, nullptr, chave, nullptr, nullptr);
    return rc;
}
