#include "TestModal.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>
#include <QMessageBox>

// A window that opens inside an answer would wait for an answer that never comes: the answerer fails
// the test and closes both windows, so the call that opened them returns.
TEST(TestModalAnswererTest, WindowOpenedInsideAnAnswerFailsInsteadOfHanging)
{
    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("Priečinok"));
    int result = -1;
    EXPECT_NONFATAL_FAILURE(
        {
            TTestModalAnswerer answerer([](QWidget* aModal) {
                QMessageBox::warning(aModal, QStringLiteral("Upozornenie"), QStringLiteral("Priečinok nie je prázdny"));
            });
            result = dialog.exec();
            EXPECT_EQ(answerer.Seen().size(), 1u);
        },
        "QMessageBox \"Upozornenie\": Priečinok nie je prázdny");
    EXPECT_EQ(result, QDialog::Rejected);
    EXPECT_FALSE(dialog.isVisible());
}
