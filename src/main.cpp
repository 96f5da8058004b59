// Program entry.
#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tindarel"));
    QApplication::setApplicationName(QStringLiteral("Tav"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("未登录-Tav 11"));
    window.setCentralWidget(new QLabel(QStringLiteral("Tav 11")));
    window.resize(1024, 700);
    window.show();
    return app.exec();
}
