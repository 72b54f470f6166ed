/*
 * Runs the whole insert through the plain SQLite C API on one connection, with each checked
 * failure jumping to a shared exit that reports, finalizes and closes.
 */
#include "rawinsert.h"

#include <sqlite3.h>
#include <stdio.h>

int raw_insert(const char *path, int rows, int tags, int pass)
{
    sqlite3 *db = NULL;
    sqlite3_stmt *insert = NULL;
    char name[32];
    int i, rc = 1;

    if (sqlite3_open(path, &db) != SQLITE_OK)
        goto done;
    sqlite3_busy_timeout(db, 5000);
    /* With synchronous FULL, WAL syncs at each commit, so `pass` sets how many syncs the run pays
       for; CREATE fails if the table already exists. */
    if (sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;"
                         "CREATE TABLE DAY20240305 (ONLYNUM INTEGER PRIMARY KEY AUTOINCREMENT, "
                         "VARIANTNAME VARCHAR(64), VALHOUR INTEGER, VALMINUTE INTEGER, "
                         "VALSECOND INTEGER, TYPE INTEGER, DATA REAL)",
                     NULL, NULL, NULL) != SQLITE_OK)
        goto done;
    if (sqlite3_prepare_v2(db, "INSERT INTO DAY20240305 (VARIANTNAME, VALHOUR, VALMINUTE, "
                               "VALSECOND, TYPE, DATA) VALUES (?, ?, ?, ?, ?, ?)",
                           -1, &insert, NULL) != SQLITE_OK)
        goto done;
    for (i = 0; i < rows; ++i) {
        /* With 1,000 tags, row 61,005 gives minute 61: TAG0005 at 01:01. */
        const int minute = i / tags;
        if (i % pass == 0 && sqlite3_exec(db, "BEGIN", NULL, NULL, NULL) != SQLITE_OK)
            goto done;
        snprintf(name, sizeof name, "TAG%04d", i % tags);
        sqlite3_bind_text(insert, 1, name, -1, SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 2, minute / 60 % 24);
        sqlite3_bind_int(insert, 3, minute % 60);
        sqlite3_bind_int(insert, 4, 0);
        sqlite3_bind_int(insert, 5, 4);
        sqlite3_bind_double(insert, 6, i * 0.5);
        if (sqlite3_step(insert) != SQLITE_DONE)
            goto done;
        sqlite3_reset(insert);
        /* The last row also commits a short pass: 120 rows by 50 commit after rows 49, 99 and 119. */
        if ((i % pass == pass - 1 || i == rows - 1)
            && sqlite3_exec(db, "COMMIT", NULL, NULL, NULL) != SQLITE_OK)
            goto done;
    }
    rc = 0;
done:
    if (rc)
        fprintf(stderr, "sqlite3: %s\n", db ? sqlite3_errmsg(db) : "open failed");
    /* Finalize comes first, as sqlite3_close refuses while a statement is open; both accept NULL. */
    sqlite3_finalize(insert);
    sqlite3_close(db);
    return rc;
}
