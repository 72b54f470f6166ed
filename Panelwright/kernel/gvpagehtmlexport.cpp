// The static HTML site of a page file: per page a picture and three HTML
// files (frame, header, picture), plus the index and "fixpng.js".
#include "Panelwright/kernel/gvpagehtmlexport.h"

#include "kernel/geometry/gvdrawcontext.h"
#include "kernel/model/gvpage.h"
#include "kernel/painter/fxpainter.h"
#include "kernel/painter/gvbasepainter.h"

#include <QtCore/QSaveFile>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace {

// site name + "_Page-" + n + suffix; n in decimal without leading zeros.
QString PageFile(const QString& siteName, unsigned n, const char* suffix)
{
    return siteName + QStringLiteral("_Page-") + QString::asprintf("%u", n) + QLatin1String(suffix);
}

// The whole text in one piece, as Latin-1; the file is replaced only when
// everything was written.
bool WriteText(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toLatin1();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

bool writeHtmlIndex(const QString& path, const QString& siteName)
{
    const QString first = siteName + QLatin1Char('/') + PageFile(siteName, 1, ".html");
    QString t;
    t += QStringLiteral("<HTML>\n<HEAD>\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"TEXT/HTML;\">\n");
    t += QStringLiteral("<SCRIPT type=\"text/javascript\">\n");
    t += QStringLiteral("window.onload = function () {\n");
    t += QStringLiteral("  var hash = window.location.hash;\n");
    t += QStringLiteral("  var src = \"%1\" + hash;\n").arg(first);
    t += QStringLiteral("  var frame = document.createElement(\"iframe\");\n");
    t += QStringLiteral("  frame.setAttribute(\"name\", \"aa\");\n");
    t += QStringLiteral("  frame.setAttribute(\"id\", \"aa\");\n");
    t += QStringLiteral("  frame.setAttribute(\"src\", src);\n");
    t += QStringLiteral("  frame.setAttribute(\"style\", \"width: 100%; height: 100%; \");\n");
    t += QStringLiteral("  frame.setAttribute(\"frameborder\", \"no\");\n");
    t += QStringLiteral("  frame.setAttribute(\"scrolling\", \"yes\");\n");
    t += QStringLiteral("  document.body.appendChild(frame);\n");
    t += QStringLiteral("  return frame;\n");
    t += QStringLiteral("};\n");
    t += QStringLiteral("</SCRIPT>\n");
    t += QStringLiteral("</HEAD>\n<BODY style=\"MARGIN: 0\"></BODY>\n</HTML>\n");
    return WriteText(path, t);
}

bool writeHtmlFramePage(const QString& path, const QString& siteName, unsigned n)
{
    QString t;
    t += QStringLiteral("<HTML>\n<HEAD>\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"TEXT/HTML\">\n");
    t += QStringLiteral("<TITLE>%1</TITLE>\n").arg(siteName);
    t += QStringLiteral("<SCRIPT type=\"text/javascript\">\n");
    t += QStringLiteral("window.onload = function () {\n");
    t += QStringLiteral("  var hdr = document.createElement(\"iframe\");\n");
    t += QStringLiteral("  hdr.setAttribute(\"name\", \"hdr\");\n");
    t += QStringLiteral("  hdr.setAttribute(\"id\", \"hdrID\");\n");
    t += QStringLiteral("  hdr.setAttribute(\"src\", \"%1\");\n").arg(PageFile(siteName, n, "_hdr.html"));
    t += QStringLiteral("  hdr.setAttribute(\"style\", \"width: 100%; height: 100;\");\n");
    t += QStringLiteral("  hdr.setAttribute(\"frameborder\", \"no;\");\n");
    t += QStringLiteral("  hdr.setAttribute(\"scrolling\", \"no\");\n");
    t += QStringLiteral("  document.body.appendChild(hdr);\n");
    t += QStringLiteral("  var hash = window.location.hash;\n");
    t += QStringLiteral("  var src = \"%1\" + hash;\n").arg(PageFile(siteName, n, "-pic.html"));
    t += QStringLiteral("  var height = document.body.clientHeight - 120;\n");
    t += QStringLiteral("  var width = document.body.clientWidth - 3;\n");
    t += QStringLiteral("  var div = document.createElement(\"div\");\n");
    t += QStringLiteral("  div.setAttribute(\"id\", \"divID\");\n");
    t += QStringLiteral("  div.setAttribute(\"style\", \"position:relative\");\n");
    t += QStringLiteral("  div.style.width = width + \"px\";\n");
    t += QStringLiteral("  div.style.height = height + \"px\";\n");
    t += QStringLiteral("  var pict = document.createElement(\"iframe\");\n");
    t += QStringLiteral("  pict.setAttribute(\"name\", \"pict\");\n");
    t += QStringLiteral("  pict.setAttribute(\"id\", \"pictID\");\n");
    t += QStringLiteral("  pict.setAttribute(\"src\", src);\n");
    t += QStringLiteral("  pict.setAttribute(\"width\", \"100%\");\n");
    t += QStringLiteral("  pict.setAttribute(\"height\", \"100%\");\n");
    t += QStringLiteral("  pict.setAttribute(\"frameborder\", \"no;\");\n");
    t += QStringLiteral("  pict.setAttribute(\"scrolling\", \"auto\");\n");
    t += QStringLiteral("  div.appendChild(pict);\n");
    t += QStringLiteral("  document.body.appendChild(div);\n");
    t += QStringLiteral("};\n");
    t += QStringLiteral("window.onresize = function () {\n");
    t += QStringLiteral("  var div = document.getElementById(\"divID\");\n");
    t += QStringLiteral("  if (div) {\n");
    t += QStringLiteral("    div.style.width = (document.body.clientWidth - 3) + \"px\";\n");
    t += QStringLiteral("    if (document.getElementById(\"hdrID\")) {\n");
    t += QStringLiteral("      div.style.height = (document.body.clientHeight - 110) + \"px\";\n");
    t += QStringLiteral("      console.log(document.body.clientHeight);\n");
    t += QStringLiteral("    }\n");
    t += QStringLiteral("  }\n");
    t += QStringLiteral("};\n");
    t += QStringLiteral("</SCRIPT>\n");
    t += QStringLiteral("</HEAD>\n<BODY style=\"MARGIN: 0\"></BODY>\n</HTML>\n");
    return WriteText(path, t);
}

bool writeHtmlHeaderPage(const QString& path, const QString& siteName, unsigned n, unsigned pageCount)
{
    QString t;
    t += QStringLiteral("<HTML>\n<HEAD>\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"TEXT/HTML; CHARSET=WINDOWS-1251\">\n");
    t += QStringLiteral("<TITLE>Main Diagram</TITLE>\n");
    t += QStringLiteral("<STYLE type=\"text/css\">\n");
    t += QStringLiteral("A:link { color: #FFFFFF; }\n");
    t += QStringLiteral("A:visited { color: #FFFFFF; }\n");
    t += QStringLiteral("A:hover { color: #33FF00; }\n");
    t += QStringLiteral(".PREV { position: relative; left: 79px; }\n");
    t += QStringLiteral(".NEXT { position: relative; left: 96px; }\n");
    t += QStringLiteral("</STYLE>\n");
    t += QStringLiteral("<!--[if gte IE 5.5]><![if lt IE 7]>\n");
    t += QStringLiteral("<SCRIPT type=\"text/javascript\" src=\"fixpng.js\"></SCRIPT>\n");
    t += QStringLiteral("<STYLE type=\"text/css\">\n");
    t += QStringLiteral("img, .iePNG { filter: expression(fixPNG(this)); }\n");
    t += QStringLiteral("</STYLE>\n");
    t += QStringLiteral("<![endif]><![endif]-->\n");
    t += QStringLiteral("</HEAD>\n");
    t += QStringLiteral("<BODY style=\"margin: 0; padding: 0; background: #FFFFFF\">\n");
    // The logo band.
    t += QStringLiteral("<TABLE style=\"position: absolute; left: 0; top: 0\" width=\"100%\" height=\"100\" "
                        "border=\"0\" cellpadding=\"0\" cellspacing=\"0\">\n");
    t += QStringLiteral("<TR>\n");
    t += QStringLiteral("<TD width=\"150\"><IMG src=\"ZOZure_left.png\" border=\"0\" alt=\"\"></TD>\n");
    t += QStringLiteral("<TD><IMG src=\"ZOZure_center.png\" width=\"100%\" height=\"100\" border=\"0\" alt=\"\" "
                        "style=\"filter: progid:DXImageTransform.Microsoft.AlphaImageLoader(src='blank.gif', "
                        "sizingMethod='scale')\"></TD>\n");
    t += QStringLiteral("<TD width=\"294\"><IMG src=\"ZOZure_right.png\" border=\"0\" alt=\"\"></TD>\n");
    t += QStringLiteral("</TR>\n</TABLE>\n");
    // The name and the navigation over it.
    t += QStringLiteral("<TABLE style=\"position: absolute; left: 0; top: 0\" width=\"100%\" height=\"100\" "
                        "border=\"0\">\n");
    t += QStringLiteral("<TR>\n");
    t += QStringLiteral("<TD valign=\"middle\"><SPAN style=\"color: #FFFFFF; font-size: 24pt; "
                        "padding-left: 150px\">%1</SPAN></TD>\n")
             .arg(siteName);
    t += QStringLiteral("<TD width=\"294\" valign=\"middle\">\n");
    t += QStringLiteral("<A title=\"Home\" href=\"%1\" target=\"_top\"><IMG src=\"Home.png\" alt=\"Prev\" "
                        "style=\"position: relative; left: 62px\" border=\"0\"></A>\n")
             .arg(PageFile(siteName, 1, ".html"));
    if (n < 2)
        t += QStringLiteral("<IMG src=\"Previous_gray.png\" class=\"PREV\" border=\"0\" alt=\"\">\n");
    else
        t += QStringLiteral("<A title=\"Prev\" name=\"Prev\" target=\"_top\" href=\"%1\"><IMG src=\"Previous.png\" "
                            "class=\"PREV\" border=\"0\" alt=\"Prev\"></A>\n")
                 .arg(PageFile(siteName, n - 1, ".html"));
    if (n == pageCount)
        t += QStringLiteral("<IMG src=\"Next_gray.png\" class=\"NEXT\" border=\"0\" alt=\"\">\n");
    else
        t += QStringLiteral("<A title=\"Next\" name=\"Next\" target=\"_top\" href=\"%1\"><IMG src=\"Next.png\" "
                            "class=\"NEXT\" border=\"0\" alt=\"Next\"></A>\n")
                 .arg(PageFile(siteName, n + 1, ".html"));
    t += QStringLiteral("</TD>\n</TR>\n</TABLE>\n");
    t += QStringLiteral("</BODY>\n</HTML>\n");
    return WriteText(path, t);
}

bool writeHtmlPicturePage(const QString& path, const QString& siteName, unsigned n)
{
    QString t;
    t += QStringLiteral("<HTML>\n<HEAD>\n");
    t += QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"TEXT/HTML;\">\n");
    t += QStringLiteral("<TITLE>%1</TITLE>\n").arg(siteName);
    // The script library is copied into the site: the page works offline.
    t += QStringLiteral("<SCRIPT type=\"text/javascript\" src=\"jquery.min.js\"></SCRIPT>\n");
    t += QStringLiteral("</HEAD>\n");
    t += QStringLiteral("<BODY style=\"MARGIN: 0\">\n");
    t += QStringLiteral("<TABLE height=\"100%\" align=\"center\" cellspacing=\"0\" cellpadding=\"0\">\n");
    t += QStringLiteral("<TR>\n<TD valign=\"middle\"><IMG src=\"%1\" border=\"0\" alt=\"\" "
                        "usemap=\"#RodadivAzovMap\"></TD>\n</TR>\n")
             .arg(PageFile(siteName, n, ".png"));
    t += QStringLiteral("</TABLE>\n");
    t += QStringLiteral("<MAP name=\"RodadivAzovMap\" id=\"nav\"></MAP>\n");
    t += QStringLiteral("<SCRIPT type=\"text/javascript\">\n");
    // The element is looked up by id: the hash never reaches a selector.
    t += QStringLiteral("function scrollToElement(id) {\n");
    t += QStringLiteral("  var element = id ? document.getElementById(id) : null;\n");
    t += QStringLiteral("  if (!element)\n");
    t += QStringLiteral("    return false;\n");
    t += QStringLiteral("  var left = parseInt(element.getAttribute(\"coordLeft\"), 10) || 0;\n");
    t += QStringLiteral("  var top = parseInt(element.getAttribute(\"coordTop\"), 10) || 0;\n");
    t += QStringLiteral("  window.scrollBy(left - 10, top - 10);\n");
    t += QStringLiteral("  return true;\n");
    t += QStringLiteral("}\n");
    t += QStringLiteral("$(window).on(\"load\", function () {\n");
    t += QStringLiteral("  setTimeout(function () {\n");
    t += QStringLiteral("    scrollToElement(decodeURIComponent(window.location.hash.substring(1)));\n");
    t += QStringLiteral("  }, 10);\n");
    t += QStringLiteral("});\n");
    t += QStringLiteral("$(\"#nav\").on(\"click\", \"area\", function (event) {\n");
    t += QStringLiteral("  var href = this.getAttribute(\"href\") || \"\";\n");
    t += QStringLiteral("  var id = href.substring(href.lastIndexOf(\"#\") + 1);\n");
    t += QStringLiteral("  if (href.lastIndexOf(\"#\") == -1 || !document.getElementById(id))\n");
    t += QStringLiteral("    return;\n");
    t += QStringLiteral("  event.preventDefault();\n");
    t += QStringLiteral("  window.scrollTo(0, 0);\n");
    t += QStringLiteral("  scrollToElement(id);\n");
    t += QStringLiteral("});\n");
    t += QStringLiteral("</SCRIPT>\n");
    t += QStringLiteral("</BODY>\n</HTML>\n");
    return WriteText(path, t);
}

bool writeFixPngScript(const QString& path)
{
    QString t;
    t += QStringLiteral("function fixPNG(element)\n");
    t += QStringLiteral("{\n");
    t += QStringLiteral("  if (/MSIE (5\\.5|6).+Win/.test(navigator.userAgent))\n");
    t += QStringLiteral("  {\n");
    t += QStringLiteral("    var src;\n");
    t += QStringLiteral("    if (element.tagName == 'IMG')\n");
    t += QStringLiteral("    {\n");
    t += QStringLiteral("      if (/\\.png$/.test(element.src))\n");
    t += QStringLiteral("      {\n");
    t += QStringLiteral("        src = element.src;\n");
    t += QStringLiteral("        element.src = \"blank.gif\";\n");
    t += QStringLiteral("      }\n");
    t += QStringLiteral("    }\n");
    t += QStringLiteral("    else\n");
    t += QStringLiteral("    {\n");
    t += QStringLiteral("      src = element.currentStyle.backgroundImage.match(/url\\(\"(.+\\.png)\"\\)/i);\n");
    t += QStringLiteral("      if (src)\n");
    t += QStringLiteral("      {\n");
    t += QStringLiteral("        src = src[1];\n");
    t += QStringLiteral("        element.runtimeStyle.backgroundImage = \"none\";\n");
    t += QStringLiteral("      }\n");
    t += QStringLiteral("    }\n");
    t += QStringLiteral("    if (src) element.runtimeStyle.filter = "
                        "\"progid:DXImageTransform.Microsoft.AlphaImageLoader(src='\" + src + \"',sizingMethod='image')\";\n");
    t += QStringLiteral("  }\n");
    t += QStringLiteral("}\n");
    return WriteText(path, t);
}

bool CGVPage::ExportHtmlImage(const QString& path, FXPainter* painter)
{
    const int width = GetWdt();
    const int height = GetHgt();
    if (width <= 0 || height <= 0)
        return false;
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull())
        return false;
    image.fill(Qt::white);
    {
        CDC dc(&image);
        GVBasePainter device;
        device.SetDC(&dc);
        FXPainter own(&device);
        PrintDraw(&device, painter ? painter : &own, GVPRect(0, 0, width, height));
    }
    return image.save(path);
}

bool CGVPage::ExportHtmlPage(const QString& siteFolder, const QString& siteName, unsigned n, FXPainter* painter,
                             unsigned pageCount, QString* failedPath)
{
    bool ok = true;
    auto note = [&](bool written, const QString& path) {
        if (!written && ok && failedPath)
            *failedPath = path;
        ok = ok && written;
    };
    QString path = siteFolder + PageFile(siteName, n, ".png");
    note(ExportHtmlImage(path, painter), path);
    path = siteFolder + PageFile(siteName, n, ".html");
    note(writeHtmlFramePage(path, siteName, n), path);
    path = siteFolder + PageFile(siteName, n, "_hdr.html");
    note(writeHtmlHeaderPage(path, siteName, n, pageCount), path);
    path = siteFolder + PageFile(siteName, n, "-pic.html");
    note(writeHtmlPicturePage(path, siteName, n), path);
    return ok;
}
