#pragma once

#include <QComboBox>
#include <functional>

// An editable drop-down that offers the values in use and takes free text.
// Its list is filled afresh when the box is entered from another control or
// when the list opens unfocused, never when the focus comes back from the
// box's own list: a pick made there must survive the list closing. Without
// a supplier the list stays as the window fills it.
class SuggestionBox : public QComboBox
{
    Q_OBJECT
public:
    using Supplier = std::function<QStringList()>;

    SuggestionBox(const QString &name, Supplier supplier, QWidget *parent = nullptr);

    // Fills the list from the supplier; the text in the box stays.
    void refill();

    void showPopup() override;

protected:
    void focusInEvent(QFocusEvent *event) override;

private:
    Supplier m_supplier;
};
