#pragma once

#include "app/report/ReportInput.h"
#include "app/report/ReportTemplate.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class PrintDocument;
class QUndoStack;

// What the report designer works on: one banded template, the data it is
// shown over (also when that has no rows), the names a template can use,
// the edits (each one step of the undo stack, moves and sizes on the
// millimetre grid), the preview over the first rows, saving with its
// refusal and question, and restoring the delivered template. The designer
// window only binds its page, tree and panel to this.
class ReportDesignSession
{
public:
    struct Name
    {
        QString name;
        QString value; // current value or a short description
    };
    struct Category
    {
        QString title;
        QList<Name> names;
    };
    // A band (object < 0) or an object of a band; nothing when band < 0.
    struct Selection
    {
        int band = -1;
        int object = -1;
        friend bool operator==(const Selection &, const Selection &) = default;
    };
    struct Preview
    {
        std::unique_ptr<PrintDocument> document; // nullptr when the template cannot be printed
        QString error;
        QStringList unknownNames;
        bool partial = false; // only the first rows are shown
    };

    ReportDesignSession(QString templateName, ReportInput input);
    ~ReportDesignSession();
    ReportDesignSession(const ReportDesignSession &) = delete;
    ReportDesignSession &operator=(const ReportDesignSession &) = delete;

    const QString &templateName() const { return m_name; }
    QString filePath() const;
    const ReportTemplate &reportTemplate() const { return m_template; }
    bool isModified() const;
    // A note on how the file was found: empty when it loaded.
    const QString &loadNote() const { return m_note; }

    // The data sets ("frxDM", "frxDD") with their fields, the variables of
    // the category " 自定义变量", the built-in values and the functions.
    QList<Category> categories() const;
    static QString variablesCategory() { return QStringLiteral(" 自定义变量"); }

    // --- The grid: positions and sizes are whole steps of it.
    static double gridMm() { return 1.0; }
    static double snap(double mm);
    // The rectangle after its edges (left, top, right, bottom as flags)
    // followed the mouse by delta, on the grid, never smaller than a step.
    static QRectF dragged(const QRectF &rectMm, QPointF deltaMm, bool left, bool top, bool right, bool bottom);

    // --- Edits. Each is one step of the undo stack; false (or -1) when
    // nothing changed. Objects stay inside their band's width.
    bool contains(const Selection &selection) const;
    // How the designer names a band: its kind, data set, rows per page.
    QString bandCaption(int band) const;
    // The selection where it still exists, else the nearest that does.
    Selection validSelection(const Selection &selection) const;
    // A text object showing the expression ("[F_BankNo]") at the place.
    int addText(int band, QPointF atMm, const QString &expression);
    // A new object of the kind there: a text, a line, a box, a picture
    // (text: its file name or "[F_Field]").
    int addObject(int band, QPointF atMm, ReportObject::Kind kind, const QString &text = QString());
    bool setObjectRect(const Selection &object, const QRectF &rectMm);
    // A step of the arrow keys: moves the object, or with resize its right
    // and bottom edges. Steps of the same object are undone together.
    bool nudge(const Selection &object, QPointF stepMm, bool resize);
    bool setObject(const Selection &object, const ReportObject &changed);
    bool removeObject(const Selection &object);
    // A band's own settings (height, rows per page, new page …); its objects stay.
    bool setBand(int band, const ReportBand &changed);
    bool setBandHeight(int band, double heightMm);
    // A new band of the kind after the given one (at the end when < 0);
    // returns its index.
    int addBand(ReportBand::Kind kind, int after);
    bool removeBand(int band);
    QUndoStack *undoStack() const { return m_undo.get(); }

    // The delivered template in place of this one, as an edit (undoable,
    // written by 保存). False, said, for a name the program does not deliver.
    bool restoreDelivered();

    // The printout over the first rows of the window's list only, so that
    // it is made at once whatever the size of the list.
    Preview preview() const;
    static int previewRows() { return 30; }

    // Writes the template. A template the engine cannot print is refused,
    // naming the faults; names that mean nothing (they print empty) are
    // asked about first. False when nothing was written (refused, declined,
    // or the file could not be written, which is reported); the session
    // then stays modified.
    bool save();
    // Asked before the designer closes: 是 saves, 否 drops the edits, 取消
    // goes back to designing. False when the designer is to stay open.
    bool confirmClose();

private:
    class Edit;
    // Puts the changed template in place as one undo step; merge joins it
    // with the step before when both carry the same key.
    bool apply(const QString &what, const ReportTemplate &changed, int mergeKey = -1);
    // Puts the object there, inside its band's width; the band grows to hold it.
    bool place(const Selection &object, ReportObject changed, const QString &what, int mergeKey = -1);
    QStringList variableNames() const;
    QStringList unknownNames() const;
    ReportObject *objectIn(ReportTemplate &changed, const Selection &object) const;

    QString m_name;
    ReportInput m_input;
    ReportTemplate m_template;
    QString m_note;
    std::unique_ptr<QUndoStack> m_undo;
};
