/*
 * Turns a page-range choice into zero-based page numbers and runs one print with them, reporting
 * an empty range or a failed paint as an error.
 */
#include "app/report/PagePrinting.h"

#include "app/Prompter.h"

namespace PagePrinting {

QList<int> pagesOf(int pageCount, int from, int to)
{
    // Example: with 12 pages, from 3 to 20 gives pages 2 to 11; 0 and 0 give all 12; a from past
    // the end leaves the list empty.
    const int first = from > 0 ? from - 1 : 0;
    const int last = to > 0 ? std::min(to, pageCount) - 1 : pageCount - 1;
    QList<int> pages;
    for (int page = first; page <= last; ++page)
        pages.append(page);
    return pages;
}

bool print(int pageCount, const std::function<bool(const QList<int> &pages)> &paint)
{
    int from = 0;
    int to = 0;
    if (!Prompter::current().choosePrintPages(pageCount, from, to))
        return false;
    const QList<int> pages = pagesOf(pageCount, from, to);
    if (pages.isEmpty()) {
        ShowMsg(pageCount > 0 ? QStringLiteral("没有可打印的页：所选的页码不在第 1 至 %1 页之内，什么也没有打印。").arg(pageCount)
                              : QStringLiteral("没有可打印的页，什么也没有打印。"),
                MsgError);
        return false;
    }
    if (!paint(pages)) {
        ShowMsg(QStringLiteral("打印失败，请检查打印机设置！"), MsgError);
        return false;
    }
    return true;
}

} // namespace PagePrinting
