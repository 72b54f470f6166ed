#pragma once

class QString;

// The site-wide and per-page text files of the static HTML site of a page
// file. Each writes one Latin-1 text with line feeds, replacing the file,
// and returns false when it could not be written completely.
bool writeHtmlIndex(const QString& path, const QString& siteName);
bool writeFixPngScript(const QString& path);
bool writeHtmlFramePage(const QString& path, const QString& siteName, unsigned n);
bool writeHtmlHeaderPage(const QString& path, const QString& siteName, unsigned n, unsigned pageCount);
bool writeHtmlPicturePage(const QString& path, const QString& siteName, unsigned n);
