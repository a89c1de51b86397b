#pragma once

#include "shell/PermissionGate.h"

#include <QList>
#include <QString>
#include <QStringList>

// A button of a tab page and the cell it takes in its group.
struct PageCell
{
    QString action;
    int row = 0;
    int column = 0;
    bool operator==(const PageCell &) const = default;
};

// A run of buttons on a tab page, under an optional heading, filled row by
// row in a fixed number of columns.
struct PageGroup
{
    QString heading; // empty: the buttons stand without one
    int columns = 1;
    QStringList actions;

    // The buttons the operator sees, one after another without holes: a
    // hidden action leaves no empty cell behind. Empty: the group (and its
    // heading) is hidden.
    QList<PageCell> cells(const Gating &gating) const;
};

// A tab page of the main window.
struct ShellPage
{
    QString objectName; // "ti200"
    QString caption;
    QString description;
    bool largeButtons = true; // a picture over the caption; else beside it
    QList<PageGroup> groups;
};

class ShellPages
{
public:
    // The five pages, in the order of their tabs.
    static const QList<ShellPage> &all();
};
