#include "window/qt/controls/ControlAccessibility.h"

#include "window/qt/controls/TImage.h"
#include "window/qt/controls/TLabel.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace veldra {

namespace {

// A plain widget is a filler to a screen reader; the picture opens the
// support site, so it is announced and pressed as a link.
class TImageAccessible : public QAccessibleWidget {
public:
    explicit TImageAccessible(TImage* image) : QAccessibleWidget(image, QAccessible::Link) {}

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString& actionName) override {
        if (actionName == pressAction() && widget()->isEnabled()) {
            static_cast<TImage*>(widget())->Activate();
        }
    }
};

// A label reads as its text, unless it has a name of its own: then it
// shows a result, its name is its heading and its value what it shows now.
// (Decided when asked: Qt makes a label's interface on its first text,
// before the window names it.)
class TLabelAccessible : public QAccessibleWidget {
public:
    explicit TLabelAccessible(TLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QString text(QAccessible::Text t) const override {
        const auto* label = static_cast<const TLabel*>(widget());
        const bool named = !label->accessibleName().isEmpty();
        switch (t) {
        case QAccessible::Name:
            return named ? label->accessibleName() : label->text();
        case QAccessible::Value:
            return named ? label->text() : QString();
        default:
            return QAccessibleWidget::text(t);
        }
    }
};

QAccessibleInterface* ControlAccessibilityFactory(const QString&, QObject* object) {
    if (auto* image = qobject_cast<TImage*>(object)) {
        return new TImageAccessible(image);
    }
    if (auto* label = qobject_cast<TLabel*>(object)) {
        return new TLabelAccessible(label);
    }
    return nullptr;
}

} // namespace

void InstallControlAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(ControlAccessibilityFactory);
        return true;
    }();
    (void)installed;
}

} // namespace veldra
