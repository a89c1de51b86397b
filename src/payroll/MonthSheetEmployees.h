#pragma once

#include <QString>

class QWidget;

// The employee dialog in its second use: lists the employees in service who
// are not on the month's sheet, and a double-click adds one to it at once
// and takes him off the list. True when anyone was added.
bool AddEmployeesToSheet(const QString &month, QWidget *parent = nullptr);
