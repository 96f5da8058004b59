// The borderless window shown while the program starts.
#pragma once

#include <QWidget>

class QLabel;

class TFmCopyRight : public QWidget {
    Q_OBJECT
public:
    explicit TFmCopyRight(QWidget* parent = nullptr);

    QLabel* ProgImage = nullptr;
    QLabel* CopyRightText = nullptr;
};
