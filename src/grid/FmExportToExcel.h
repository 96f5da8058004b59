// The export wizard of spreadsheet XML files: file, all rows or a range, and
// the number of rows per sheet.
#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class TFmExportToExcel : public QDialog {
    Q_OBJECT
public:
    explicit TFmExportToExcel(QWidget* parent = nullptr);

    void SetFileName(const QString& name);
    void SetFilePath(const QString& path);
    void SetRowCount(int count);
    // The folder and the name joined into one path.
    QString GetFileName() const;
    bool AllRows() const;
    int From() const;
    int To() const;
    int RowsPerSheet() const;
    bool OpenAfter() const;
    bool LocateAfter() const;
    // The sheets the export will write.
    int SheetCount() const;
    // The first failed check's message, or empty when the input is valid.
    QString ValidateInput(QWidget** at = nullptr);

    QLineEdit* EFileName;
    QLineEdit* EFilePath;
    QCheckBox* ELoc;
    QCheckBox* ESaveAndOpen;
    QRadioButton* EAll;
    QRadioButton* ERange;
    QSpinBox* EFrom;
    QSpinBox* EToo;
    QSpinBox* ENumPerPage;
    QLineEdit* EpageCnt;
    QPushButton* BtBack;
    QPushButton* BtNext;
    QPushButton* BtCancel;

private slots:
    void Next();
    void CancelAsked();
    void Recount();
    void PickFile();

private:
    // The wizard's page is built area by area.
    void BuildFileArea(QVBoxLayout* page);
    void BuildRangeArea(QVBoxLayout* page);
    void BuildButtons(QVBoxLayout* page);

    int rowCount_ = 0;
};

// A file name without " * / : < > ? \ |.
bool IsValidFileName(const QString& name);
