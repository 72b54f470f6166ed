#ifndef BENCH_HISTORY_RAWINSERT_H
#define BENCH_HISTORY_RAWINSERT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Inserts `rows` minute rows of `tags` tags into a new day table of the
   file at `path`, `pass` rows per transaction, with one prepared statement.
   Returns 0 on success. */
int raw_insert(const char *path, int rows, int tags, int pass);

#ifdef __cplusplus
}
#endif

#endif
