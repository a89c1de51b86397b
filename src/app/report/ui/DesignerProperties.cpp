/*
 * Builds a panel of three stacked pages (a hint label, a page for the selected object and a page
 * for the selected band) and keeps it in step with the session. showSelection checks the selection
 * through the session, fills the matching page's widgets while m_filling is set, and turns the
 * stack to that page. Every widget signal then leads to applyText or applyBand. These copy the
 * current object or band from the template, overwrite the shown fields from the widgets, hand the
 * copy to setObject or setBand, and emit edited only when that call returns true. The text editor
 * is read only when it loses focus, through eventFilter.
 */
#include "app/report/ui/DesignerProperties.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a length box from 0 to maximum in tenths of a millimetre. With keyboard tracking off,
// valueChanged fires when typing is finished or an arrow steps, not at each digit, so a typed
// number such as 12.5 is one edit rather than three.
QDoubleSpinBox *millimetres(QWidget *parent, const QString &name, double maximum)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, maximum);
    box->setDecimals(1);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

DesignerProperties::DesignerProperties(ReportDesignSession &session, QWidget *parent) : QWidget(parent), m_session(session)
{
    setObjectName(QStringLiteral("pnlProperties"));
    // showSelection turns the stack by index, so the order of the addWidget calls below is fixed:
    // 0 the hint, 1 the object page, 2 the band page.
    m_pages = new QStackedWidget(this);

    m_nothing = new QLabel(QStringLiteral("选择报表上的对象或区域，\n在这里修改它的属性。"), this);
    m_nothing->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_nothing->setWordWrap(true);
    m_pages->addWidget(m_nothing);

    auto *textPage = new QWidget(this);
    auto *form = new QFormLayout(textPage);
    form->setContentsMargins(0, 0, 0, 0);
    m_text = new QPlainTextEdit(textPage);
    m_text->setObjectName(QStringLiteral("memText"));
    m_text->setToolTip(QStringLiteral("方括号内为表达式，如 [F_BankNo]、[Format(F_gz115, \"0.00\")]"));
    m_text->setMaximumHeight(70);
    form->addRow(QStringLiteral("文本"), m_text);
    // Typed or picked: a template names the fonts of the office's computers
    // (宋体), which need not be installed where it is designed.
    m_family = new QComboBox(textPage);
    m_family->setObjectName(QStringLiteral("cbFont"));
    m_family->setEditable(true);
    // A typed family is not added to the list, but it stays as currentText, which applyText reads.
    m_family->setInsertPolicy(QComboBox::NoInsert);
    m_family->addItems(QFontDatabase::families());
    form->addRow(QStringLiteral("字体"), m_family);
    auto *sizeRow = new QHBoxLayout;
    m_size = new QDoubleSpinBox(textPage);
    m_size->setObjectName(QStringLiteral("edFontSize"));
    // showSelection's setValue clamps a stored size outside 4–72 (3 shows as 4). Nothing is
    // written while filling, but the next edit of any field on this page saves the clamped size.
    // The same holds for the length boxes.
    m_size->setRange(4, 72);
    m_size->setDecimals(1);
    m_size->setSuffix(QStringLiteral(" 磅"));
    m_size->setKeyboardTracking(false);
    m_bold = new QCheckBox(QStringLiteral("粗体"), textPage);
    m_bold->setObjectName(QStringLiteral("cbBold"));
    sizeRow->addWidget(m_size);
    sizeRow->addWidget(m_bold);
    form->addRow(QStringLiteral("字号"), sizeRow);
    m_horizontal = new QComboBox(textPage);
    m_horizontal->setObjectName(QStringLiteral("cbAlignH"));
    // Each item carries its Qt alignment flag. showSelection finds it with findData, and applyText
    // ORs the two combos' data into one alignment.
    m_horizontal->addItem(QStringLiteral("左对齐"), int(Qt::AlignLeft));
    m_horizontal->addItem(QStringLiteral("居中"), int(Qt::AlignHCenter));
    m_horizontal->addItem(QStringLiteral("右对齐"), int(Qt::AlignRight));
    m_vertical = new QComboBox(textPage);
    m_vertical->setObjectName(QStringLiteral("cbAlignV"));
    m_vertical->addItem(QStringLiteral("顶端"), int(Qt::AlignTop));
    m_vertical->addItem(QStringLiteral("垂直居中"), int(Qt::AlignVCenter));
    m_vertical->addItem(QStringLiteral("底端"), int(Qt::AlignBottom));
    auto *alignRow = new QHBoxLayout;
    alignRow->addWidget(m_horizontal);
    alignRow->addWidget(m_vertical);
    form->addRow(QStringLiteral("对齐"), alignRow);
    auto *frameRow = new QHBoxLayout;
    // Box i stands for bit 1 << i of the object's frame: left 1, top 2, right 4, bottom 8.
    // showSelection and applyText both rely on this order.
    const QString sides[4] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"), QStringLiteral("下")};
    const char *names[4] = {"cbFrameLeft", "cbFrameTop", "cbFrameRight", "cbFrameBottom"};
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(sides[i], textPage);
        m_frame[i]->setObjectName(QString::fromLatin1(names[i]));
        frameRow->addWidget(m_frame[i]);
    }
    form->addRow(QStringLiteral("边框"), frameRow);
    m_format = new QLineEdit(textPage);
    m_format->setObjectName(QStringLiteral("edFormat"));
    m_format->setPlaceholderText(QStringLiteral("如 ￥,0.00 或 yyyy年mm月dd日"));
    form->addRow(QStringLiteral("格式"), m_format);
    m_wrap = new QCheckBox(QStringLiteral("自动换行"), textPage);
    m_wrap->setObjectName(QStringLiteral("cbWordWrap"));
    m_stretch = new QCheckBox(QStringLiteral("随内容伸展"), textPage);
    m_stretch->setObjectName(QStringLiteral("cbStretch"));
    auto *flags = new QHBoxLayout;
    flags->addWidget(m_wrap);
    flags->addWidget(m_stretch);
    form->addRow(QString(), flags);
    m_left = millimetres(textPage, QStringLiteral("edLeft"), 2000);
    m_top = millimetres(textPage, QStringLiteral("edTop"), 2000);
    m_width = millimetres(textPage, QStringLiteral("edWidth"), 2000);
    m_height = millimetres(textPage, QStringLiteral("edHeight"), 2000);
    auto *place = new QGridLayout;
    place->addWidget(new QLabel(QStringLiteral("左"), textPage), 0, 0);
    place->addWidget(m_left, 0, 1);
    place->addWidget(new QLabel(QStringLiteral("上"), textPage), 0, 2);
    place->addWidget(m_top, 0, 3);
    place->addWidget(new QLabel(QStringLiteral("宽"), textPage), 1, 0);
    place->addWidget(m_width, 1, 1);
    place->addWidget(new QLabel(QStringLiteral("高"), textPage), 1, 2);
    place->addWidget(m_height, 1, 3);
    form->addRow(QStringLiteral("位置"), place);
    m_pages->addWidget(textPage);

    auto *bandPage = new QWidget(this);
    auto *bandForm = new QFormLayout(bandPage);
    bandForm->setContentsMargins(0, 0, 0, 0);
    m_bandTitle = new QLabel(bandPage);
    m_bandTitle->setObjectName(QStringLiteral("lblBand"));
    bandForm->addRow(QStringLiteral("区域"), m_bandTitle);
    m_bandHeight = millimetres(bandPage, QStringLiteral("edBandHeight"), 1000);
    bandForm->addRow(QStringLiteral("高度"), m_bandHeight);
    m_rowsPerPage = new QSpinBox(bandPage);
    m_rowsPerPage->setObjectName(QStringLiteral("edRowsPerPage"));
    // 0 is shown as the special text instead of a number.
    m_rowsPerPage->setRange(0, 99);
    m_rowsPerPage->setSpecialValueText(QStringLiteral("不限"));
    m_rowsPerPage->setKeyboardTracking(false);
    bandForm->addRow(QStringLiteral("每页条数"), m_rowsPerPage);
    m_newPage = new QCheckBox(QStringLiteral("从新页开始"), bandPage);
    m_newPage->setObjectName(QStringLiteral("cbStartNewPage"));
    m_keepTogether = new QCheckBox(QStringLiteral("不跨页"), bandPage);
    m_keepTogether->setObjectName(QStringLiteral("cbKeepTogether"));
    bandForm->addRow(QString(), m_newPage);
    bandForm->addRow(QString(), m_keepTogether);
    m_pages->addWidget(bandPage);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("<b>属性</b>"), this));
    layout->addWidget(m_pages);
    // The stretch keeps the form at the top when the panel is taller than it.
    layout->addStretch(1);

    // A text is taken when the box is left, not at every key.
    m_text->installEventFilter(this);
    // Picking from the list raises textActivated, while a typed family ends with the line edit's
    // editingFinished, so both are connected.
    connect(m_family, &QComboBox::textActivated, this, &DesignerProperties::applyText);
    connect(m_family->lineEdit(), &QLineEdit::editingFinished, this, &DesignerProperties::applyText);
    connect(m_format, &QLineEdit::editingFinished, this, &DesignerProperties::applyText);
    for (QDoubleSpinBox *box : {m_size, m_left, m_top, m_width, m_height})
        connect(box, &QDoubleSpinBox::valueChanged, this, &DesignerProperties::applyText);
    for (QComboBox *box : {m_horizontal, m_vertical})
        connect(box, &QComboBox::currentIndexChanged, this, &DesignerProperties::applyText);
    for (QCheckBox *box : {m_bold, m_wrap, m_stretch, m_frame[0], m_frame[1], m_frame[2], m_frame[3]})
        connect(box, &QCheckBox::toggled, this, &DesignerProperties::applyText);
    connect(m_bandHeight, &QDoubleSpinBox::valueChanged, this, &DesignerProperties::applyBand);
    connect(m_rowsPerPage, &QSpinBox::valueChanged, this, &DesignerProperties::applyBand);
    for (QCheckBox *box : {m_newPage, m_keepTogether})
        connect(box, &QCheckBox::toggled, this, &DesignerProperties::applyBand);
    // Fills the panel for an empty selection at once, so the stack and widgets reflect the session
    // before the window selects anything.
    showSelection({});
}

// Reads the text on FocusOut and still passes the event on to the base class, so the editor
// handles losing focus as usual and the event is not consumed.
bool DesignerProperties::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text && event->type() == QEvent::FocusOut)
        applyText();
    return QWidget::eventFilter(watched, event);
}

void DesignerProperties::showSelection(const ReportDesignSession::Selection &selection)
{
    // The checked selection is kept, so applyText and applyBand later work with the indices
    // validated here.
    m_selection = m_session.validSelection(selection);
    // Each setter below emits a signal connected to applyText or applyBand. Without the flag,
    // filling would write a mix of the new object's values and the old object's values back into
    // the template.
    m_filling = true;
    if (m_selection.object >= 0) {
        const ReportObject &o = m_session.reportTemplate().bands.at(m_selection.band).objects.at(m_selection.object);
        m_text->setPlainText(o.text);
        m_family->setCurrentText(o.font.family);
        m_size->setValue(o.font.pointSize);
        m_bold->setChecked(o.font.bold);
        // findData returns -1 when the stored horizontal or vertical flag is none of the three
        // items. max turns that into index 0, left or top.
        m_horizontal->setCurrentIndex(std::max(0, m_horizontal->findData(int(o.alignment & Qt::AlignHorizontal_Mask))));
        m_vertical->setCurrentIndex(std::max(0, m_vertical->findData(int(o.alignment & Qt::AlignVertical_Mask))));
        for (int i = 0; i < 4; ++i)
            m_frame[i]->setChecked(o.frame & (1 << i));
        m_format->setText(o.displayFormat);
        m_wrap->setChecked(o.wordWrap);
        m_stretch->setChecked(o.stretch);
        m_left->setValue(o.rectMm.left());
        m_top->setValue(o.rectMm.top());
        m_width->setValue(o.rectMm.width());
        m_height->setValue(o.rectMm.height());
        // For a non-text object the same page is shown, but only the text, frame and position
        // widgets stay usable.
        const bool text = o.kind == ReportObject::Kind::Text;
        for (QWidget *w : std::initializer_list<QWidget *>{m_family, m_size, m_bold, m_horizontal, m_vertical, m_format, m_wrap, m_stretch})
            w->setEnabled(text);
        m_pages->setCurrentIndex(1);
    } else if (m_selection.band >= 0) {
        const ReportBand &band = m_session.reportTemplate().bands.at(m_selection.band);
        m_bandTitle->setText(m_session.bandCaption(m_selection.band));
        m_bandHeight->setValue(band.heightMm);
        // Only a master data band may limit its rows; other bands still show their value, but it
        // cannot be changed.
        m_rowsPerPage->setEnabled(band.kind == ReportBand::Kind::MasterData);
        m_rowsPerPage->setValue(band.rowsPerPage);
        m_newPage->setChecked(band.startNewPage);
        m_keepTogether->setChecked(band.keepTogether);
        m_pages->setCurrentIndex(2);
    } else {
        m_pages->setCurrentIndex(0);
    }
    m_filling = false;
}

void DesignerProperties::applyText()
{
    // Returns while filling, when no object is selected, or when the stored selection no longer
    // exists in the template, for example after the template changed and before showSelection ran
    // again.
    if (m_filling || m_selection.object < 0 || !m_session.contains(m_selection))
        return;
    // Works on a copy, so the fields the panel does not show, such as kind, keep their values.
    ReportObject o = m_session.reportTemplate().bands.at(m_selection.band).objects.at(m_selection.object);
    o.text = m_text->toPlainText();
    o.font.family = m_family->currentText().trimmed();
    o.font.pointSize = m_size->value();
    o.font.bold = m_bold->isChecked();
    o.alignment = Qt::Alignment(m_horizontal->currentData().toInt() | m_vertical->currentData().toInt());
    // The frame is rebuilt from nothing, so an unchecked box clears its bit.
    o.frame = ReportObject::NoFrame;
    for (int i = 0; i < 4; ++i)
        if (m_frame[i]->isChecked())
            o.frame |= 1 << i;
    o.displayFormat = m_format->text();
    o.wordWrap = m_wrap->isChecked();
    o.stretch = m_stretch->isChecked();
    // Left 10, top 5, width 40 and height 8 give a rectangle from (10, 5) to (50, 13) mm.
    o.rectMm = QRectF(m_left->value(), m_top->value(), m_width->value(), m_height->value());
    if (m_session.setObject(m_selection, o))
        emit edited();
}

void DesignerProperties::applyBand()
{
    // Band fields are written only when a band, and no object in it, is selected.
    if (m_filling || m_selection.band < 0 || m_selection.object >= 0 || !m_session.contains(m_selection))
        return;
    // The copy keeps the band's kind and objects as they are.
    ReportBand band = m_session.reportTemplate().bands.at(m_selection.band);
    band.heightMm = m_bandHeight->value();
    band.rowsPerPage = m_rowsPerPage->value();
    band.startNewPage = m_newPage->isChecked();
    band.keepTogether = m_keepTogether->isChecked();
    if (m_session.setBand(m_selection.band, band))
        emit edited();
}
