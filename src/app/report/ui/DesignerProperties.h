#pragma once

#include "app/report/ReportDesignSession.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QStackedWidget;

// The property panel: what the selected text object shows and how (its
// text with [expressions], font, alignment, frame lines, display format,
// word wrap and stretch), or the selected band's height, rows per page and
// whether it starts a new page. Each change is one edit of the session.
class DesignerProperties : public QWidget
{
    Q_OBJECT

public:
    explicit DesignerProperties(ReportDesignSession &session, QWidget *parent = nullptr);

    // Shows the properties of what is selected now.
    void showSelection(const ReportDesignSession::Selection &selection);

Q_SIGNALS:
    void edited();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyText();
    void applyBand();

    ReportDesignSession &m_session;
    ReportDesignSession::Selection m_selection;
    bool m_filling = false;

    QStackedWidget *m_pages = nullptr;
    QLabel *m_nothing = nullptr;
    QPlainTextEdit *m_text = nullptr;
    QComboBox *m_family = nullptr;
    QDoubleSpinBox *m_size = nullptr;
    QCheckBox *m_bold = nullptr;
    QComboBox *m_horizontal = nullptr;
    QComboBox *m_vertical = nullptr;
    QCheckBox *m_frame[4] = {};
    QLineEdit *m_format = nullptr;
    QCheckBox *m_wrap = nullptr;
    QCheckBox *m_stretch = nullptr;
    QDoubleSpinBox *m_left = nullptr;
    QDoubleSpinBox *m_top = nullptr;
    QDoubleSpinBox *m_width = nullptr;
    QDoubleSpinBox *m_height = nullptr;

    QLabel *m_bandTitle = nullptr;
    QDoubleSpinBox *m_bandHeight = nullptr;
    QSpinBox *m_rowsPerPage = nullptr;
    QCheckBox *m_newPage = nullptr;
    QCheckBox *m_keepTogether = nullptr;
};
