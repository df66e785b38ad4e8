// The first difference between two windows that were taken through the same actions in two ways
// (the block search against one candidate at a time, a held walk against every walk drawn): what
// the user can read and see of them, the drawing's pixels and record, and on request the tally,
// the title and the search's flags. Each routine returns "" when nothing differs.
#pragma once

#include "app/form1.h"
#include "toolkit/surface_record.h"
#include "walk/tally.h"

#include <QColor>
#include <QImage>
#include <QPlainTextEdit>
#include <QString>

// What a comparison looks at besides the texts, length boxes and pixels of the drawing.
enum ComparedParts : unsigned {
    // Each value is a single bit, so a caller joins parts with | and WindowDifference tests them
    // one by one with &. For example kTally | kAsShown is 17; 17 & kTally is nonzero, while 17 &
    // kFlags is 0 and leaves the flags out. A new part needs the next free power of two, 32.
    kTally = 1,        // the endpoint tally (reading it settles what is owed)
    kTitle = 2,        // the window title
    kFlags = 4,        // enumDone and stopRequested
    kOtherRatio = 8,   // the drawing made anew at two device pixels per logical pixel
    kAsShown = 16,     // the log's widget, the drawing as shown and its record, the pen's place
};

// Compares exactly, without a colour tolerance, and gives the number of differing pixels as well
// as the place and both colours of the first one.
inline QString ImageDifference(const QImage& a, const QImage& b)
{
    if (a == b)
        return {};
    // The loops below take their bounds from a and read b at the same place, so unequal sizes have
    // to return before them.
    if (a.size() != b.size() || a.devicePixelRatio() != b.devicePixelRatio())
        return QStringLiteral("picture sizes or ratios differ");
    int count = 0;
    QPoint first(-1, -1);
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            // The && lets count++ run for differing pixels only, and the comparison sees the count
            // before the increment, so first is set once. With differences at (5, 2) and (1, 3)
            // the scan, row by row, ends with count 2 and first (5, 2).
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = {x, y};
        }
    }
    return QStringLiteral("%1 pixels differ, first at (%2, %3): %4 / %5")
        .arg(count)
        .arg(first.x())
        .arg(first.y())
        .arg(QColor(a.pixel(first)).name(), QColor(b.pixel(first)).name());
}

// The whole tallies are compared first; the search through the cells only serves to name the first
// one that differs.
inline QString TallyDifference(const korvanta::EndpointTally& a, const korvanta::EndpointTally& b)
{
    using korvanta::EndpointTally;
    if (a == b)
        return {};
    for (int i = 0; i < EndpointTally::kSide; ++i) {
        for (int j = 0; j < EndpointTally::kSide; ++j) {
            // The message gives grid coordinates instead of array indices: cell (kHalf + 3, kHalf)
            // is reported as (3, 0).
            if (a.count(i, j) != b.count(i, j))
                return QStringLiteral("tally at (%1, %2): %3 / %4")
                    .arg(i - EndpointTally::kHalf)
                    .arg(j - EndpointTally::kHalf)
                    .arg(a.count(i, j))
                    .arg(b.count(i, j));
        }
    }
    // Reached when the tallies compare unequal although each count matches. It must not be empty,
    // since an empty text means equal.
    return QStringLiteral("tallies differ");
}

// Entries are compared by position, so the same shapes in another order count as a difference.
// Each list's length is checked before its loop, because the loop runs to a's size and indexes b
// with it.
inline QString RecordDifference(const korvanta::SurfaceRecord& a, const korvanta::SurfaceRecord& b)
{
    using korvanta::SurfaceRecord;
    if (a.kept != b.kept)
        return QStringLiteral("kept %1 / %2").arg(a.kept).arg(b.kept);
    if (a.shapes.size() != b.shapes.size())
        return QStringLiteral("%1 / %2 shapes").arg(a.shapes.size()).arg(b.shapes.size());
    for (std::size_t k = 0; k < a.shapes.size(); ++k) {
        const SurfaceRecord::Shape& p = a.shapes[k];
        const SurfaceRecord::Shape& q = b.shapes[k];
        // The message names only the start point and width. When the kind, colour, end point or
        // index differs, both halves can read the same, and the shape number is what leads to the
        // entry.
        if (p.kind != q.kind || p.width != q.width || p.rgb != q.rgb || p.x1 != q.x1 || p.y1 != q.y1
            || p.x2 != q.x2 || p.y2 != q.y2 || p.index != q.index)
            return QStringLiteral("shape %1 differs: (%2, %3) %4 wide / (%5, %6) %7 wide")
                .arg(k)
                .arg(p.x1)
                .arg(p.y1)
                .arg(p.width)
                .arg(q.x1)
                .arg(q.y1)
                .arg(q.width);
    }
    if (a.texts.size() != b.texts.size())
        return QStringLiteral("%1 / %2 texts").arg(a.texts.size()).arg(b.texts.size());
    for (std::size_t k = 0; k < a.texts.size(); ++k) {
        // A text that only moved is reported too, with the same words on both sides.
        if (a.texts[k].text != b.texts[k].text || a.texts[k].topLeft != b.texts[k].topLeft)
            return QStringLiteral("text %1: \"%2\" / \"%3\"").arg(k).arg(a.texts[k].text, b.texts[k].text);
    }
    if (a.mappings.size() != b.mappings.size())
        return QStringLiteral("%1 / %2 mappings").arg(a.mappings.size()).arg(b.mappings.size());
    for (std::size_t k = 0; k < a.mappings.size(); ++k) {
        if (!(a.mappings[k] == b.mappings[k]))
            return QStringLiteral("mapping %1 differs").arg(k);
    }
    return {};
}

// The first difference between window `a`, taken the way named `wayA`, and window `b`, taken the
// way named `wayB`; `parts` adds what ComparedParts names.
inline QString WindowDifference(korvanta::Form1& a, korvanta::Form1& b, const char* wayA, const char* wayB,
                                unsigned parts)
{
    using korvanta::kStepColumns;
    // Only the last 400 characters of each text are shown, so of a 1000-character log the first
    // 600 are left out and an early difference may not be visible in the message. The texts go
    // into one arg() call, which replaces all places at once; a "%1" inside a log is then left as
    // it is.
    const auto text = [&](const QString& name, const QString& x, const QString& y) {
        return QStringLiteral("%1: \"%2\" (%3) / \"%4\" (%5)")
            .arg(name, x.right(400), QLatin1String(wayA), y.right(400), QLatin1String(wayB));
    };
    // Columns are finished one after the other, so a length differing in column 0 is reported
    // before a bound differing in column 1.
    for (int i = 0; i < kStepColumns; ++i) {
        const QString n = QString::number(i);
        if (a.txtVon[i].text() != b.txtVon[i].text())
            return text("txtVon(" + n + ")", a.txtVon[i].text(), b.txtVon[i].text());
        if (a.txtBis[i].text() != b.txtBis[i].text())
            return text("txtBis(" + n + ")", a.txtBis[i].text(), b.txtBis[i].text());
        if (a.txtSchritt[i].text() != b.txtSchritt[i].text())
            return text("txtSchritt(" + n + ")", a.txtSchritt[i].text(), b.txtSchritt[i].text());
        if (a.txtds[i].text() != b.txtds[i].text())
            return text("txtds(" + n + ")", a.txtds[i].text(), b.txtds[i].text());
        if (a.txtds[i].top() != b.txtds[i].top())
            return text("top of txtds(" + n + ")", QString::number(a.txtds[i].top()),
                        QString::number(b.txtds[i].top()));
        if (a.txtds[i].backColor() != b.txtds[i].backColor())
            return text("colour of txtds(" + n + ")", a.txtds[i].backColor().name(),
                        b.txtds[i].backColor().name());
    }
    if (a.txtxakt.text() != b.txtxakt.text())
        return text("txtxakt", a.txtxakt.text(), b.txtxakt.text());
    if (a.txtyakt.text() != b.txtyakt.text())
        return text("txtyakt", a.txtyakt.text(), b.txtyakt.text());
    if (a.txtProtokoll.text() != b.txtProtokoll.text())
        return text("txtProtokoll", a.txtProtokoll.text(), b.txtProtokoll.text());
    // The log's text() was compared above in any case; this catches a widget that displays
    // something else than its control reports.
    if (parts & kAsShown) {
        const QString shownA = a.txtProtokoll.textEdit()->toPlainText();
        const QString shownB = b.txtProtokoll.textEdit()->toPlainText();
        if (shownA != shownB)
            return text("the log's widget", shownA, shownB);
    }
    if (a.txtSammlung.text() != b.txtSammlung.text())
        return text("txtSammlung", a.txtSammlung.text(), b.txtSammlung.text());
    if (a.txtAnzahl.text() != b.txtAnzahl.text())
        return text("txtAnzahl", a.txtAnzahl.text(), b.txtAnzahl.text());
    if (a.results.foundCount() != b.results.foundCount())
        return text("foundCount", QString::number(a.results.foundCount()), QString::number(b.results.foundCount()));
    if ((parts & kFlags)
        && (a.search.enumDone() != b.search.enumDone() || a.search.stopRequested() != b.search.stopRequested()))
        return QStringLiteral("enumDone %1 / %2, stopRequested %3 / %4")
            .arg(a.search.enumDone())
            .arg(b.search.enumDone())
            .arg(a.search.stopRequested())
            .arg(b.search.stopRequested());
    if (a.walker.lastStepText() != b.walker.lastStepText())
        return text("lastStepText", a.walker.lastStepText(), b.walker.lastStepText());
    if (a.picWeg.drawWidth() != b.picWeg.drawWidth())
        return text("drawWidth", QString::number(a.picWeg.drawWidth()), QString::number(b.picWeg.drawWidth()));
    if (a.picWeg.foreColor() != b.picWeg.foreColor())
        return text("foreColor", a.picWeg.foreColor().name(), b.picWeg.foreColor().name());
    // The position is compared for exact equality, with no rounding margin.
    if ((parts & kAsShown)
        && (a.picWeg.currentX() != b.picWeg.currentX() || a.picWeg.currentY() != b.picWeg.currentY()))
        return QStringLiteral("the surface's current position differs");
    QString pixels = ImageDifference(a.picWeg.image(), b.picWeg.image());
    if (!pixels.isEmpty())
        return "picWeg: " + pixels;
    if (parts & kAsShown) {
        pixels = ImageDifference(a.picWeg.shownImage(), b.picWeg.shownImage());
        if (!pixels.isEmpty())
            return "picWeg as shown: " + pixels;
        // Equal pixels do not prove equal records: a shape covered completely by a later one
        // leaves no trace in the picture.
        const QString record = RecordDifference(a.picWeg.record(), b.picWeg.record());
        if (!record.isEmpty())
            return "record of picWeg: " + record;
    }
    // Details finer than one pixel can be lost at ratio 1 and still differ at ratio 2.
    if (parts & kOtherRatio) {
        pixels = ImageDifference(a.picWeg.raster().imageAt(2), b.picWeg.raster().imageAt(2));
        if (!pixels.isEmpty())
            return "picWeg at ratio 2: " + pixels;
    }
    if ((parts & kTitle) && a.windowTitle() != b.windowTitle())
        return text("title", a.windowTitle(), b.windowTitle());
    // The tally comes last because PayAndRead changes the windows' state. Any earlier difference
    // returns before it, so with kTitle | kTally and unequal titles neither tally is settled by
    // this call.
    if (parts & kTally)
        return TallyDifference(a.tally.PayAndRead(), b.tally.PayAndRead());
    return {};
}
