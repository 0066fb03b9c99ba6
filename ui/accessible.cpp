// SPDX-FileCopyrightText: 2026 Les développeurs de Simulateur
// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/accessible.h"

#include <QAccessibleWidget>
#include <QAction>
#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTimer>

#include "form/descriptions.h"
#include "ui/caption_label.h"
#include "ui/picture_box.h"
#include "ui/scroll_bar.h"

namespace ui {
namespace {

constexpr const char* kMenuBarProperty = "simulateurMenuBar";

// Where the toolkit's bridge puts the accessible objects on the accessibility bus, and the name
// of its own connection to that bus: a state told through it comes from the same application.
constexpr const char* kObjectPrefix = "/org/a11y/atspi/accessible/";
constexpr const char* kBridgeConnection = "a11y";

// Sends the bus's StateChanged of state for widget, from the bridge's own connection; nothing
// when no screen reader has the bridge connected.
void tellState(QWidget* widget, const char* state, bool value) {
  if (!QAccessible::isActive()) return;
  const QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
  if (!bus.isConnected()) return;
  QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(widget);
  if (iface == nullptr) return;
  const QString prefix = QString::fromLatin1(kObjectPrefix);
  QDBusMessage signal = QDBusMessage::createSignal(
      prefix + QString::number(QAccessible::uniqueId(iface)),
      QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
  // The application that sends it, as the bridge names it after every event.
  QDBusArgument application;
  application.beginStructure();
  application << bus.baseService() << QDBusObjectPath(prefix + QStringLiteral("root"));
  application.endStructure();
  signal << QString::fromLatin1(state) << int(value) << 0 << QVariant::fromValue(QDBusVariant(0))
         << QVariant::fromValue(application);
  bus.send(signal);
}

// A picture box: an image, showing only while a sighted user sees some of it.
class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
 public:
  explicit PictureAccessible(PictureBoxWidget* box)
      : QAccessibleWidget(box, QAccessible::Graphic) {}

  QAccessible::State state() const override {
    QAccessible::State s = QAccessibleWidget::state();
    // A box hidden under others stays Visible in the form; it is not seen, so it is not shown.
    if (!box()->seen()) s.offscreen = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ImageInterface) return static_cast<QAccessibleImageInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QString imageDescription() const override { return box()->accessibleDescription(); }
  QSize imageSize() const override { return box()->innerRect().size(); }
  QPoint imagePosition() const override { return box()->mapToGlobal(box()->innerRect().topLeft()); }

 private:
  PictureBoxWidget* box() const { return static_cast<PictureBoxWidget*>(widget()); }
};

// A label, read with the heading it stands under.
class LabelAccessible : public QAccessibleWidget {
 public:
  explicit LabelAccessible(QWidget* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

  QVector<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(
      QAccessible::Relation match) const override {
    auto out = QAccessibleWidget::relations(match);
    const std::string_view heading = form::headingOf(widget()->objectName().toStdString());
    if (!heading.empty() && (match & QAccessible::Label)) {
      if (auto* h = widget()->parentWidget()->findChild<QWidget*>(
              QString::fromUtf8(heading.data(), qsizetype(heading.size())))) {
        out.append({QAccessible::queryAccessibleInterface(h), QAccessible::Label});
      }
    }
    return out;
  }
};

// A scroll bar whose value is read in words: its value's text, which the bus carries as the
// attribute "valuetext" (ValueWordsBridge).
class BarAccessible : public QAccessibleWidget, public QAccessibleValueInterface {
 public:
  explicit BarAccessible(ScrollBar* bar) : QAccessibleWidget(bar, QAccessible::ScrollBar) {}

  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Value ? bar()->valueWords() : QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    if (t == QAccessible::ValueInterface) return static_cast<QAccessibleValueInterface*>(this);
    return QAccessibleWidget::interface_cast(t);
  }
  QVariant currentValue() const override { return bar()->value(); }
  void setCurrentValue(const QVariant& value) override { bar()->setValue(value.toInt()); }
  QVariant maximumValue() const override { return bar()->maximum(); }
  QVariant minimumValue() const override { return bar()->minimum(); }
  QVariant minimumStepSize() const override { return bar()->singleStep(); }

 private:
  ScrollBar* bar() const { return static_cast<ScrollBar*>(widget()); }
};

// The bridge's handler of every accessible object's calls, with one call answered first: a
// scroll bar's attributes hold its value in words as "valuetext", which a reader speaks in place
// of the bare number, as it does for a web page's bar. This toolkit's bridge answers every
// object's attributes empty, so nothing of its own is lost.
class ValueWordsBridge : public QDBusVirtualObject {
 public:
  explicit ValueWordsBridge(QDBusVirtualObject* bridge)
      : QDBusVirtualObject(bridge), bridge_(bridge) {}

  QString introspect(const QString& path) const override { return bridge_->introspect(path); }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    const QString words =
        message.type() == QDBusMessage::MethodCallMessage &&
                message.interface() == QLatin1String("org.a11y.atspi.Accessible") &&
                message.member() == QLatin1String("GetAttributes")
            ? valueWordsAt(message.path())
            : QString();
    if (words.isEmpty()) return bridge_->handleMessage(message, connection);
    QDBusArgument attributes;
    attributes.beginMap(QMetaType::fromType<QString>(), QMetaType::fromType<QString>());
    attributes.beginMapEntry();
    attributes << QStringLiteral("valuetext") << words;
    attributes.endMapEntry();
    attributes.endMap();
    return connection.send(message.createReply(QVariant::fromValue(attributes)));
  }

 private:
  // The words of the bar at the bridge's path, or nothing for any other object.
  static QString valueWordsAt(const QString& path) {
    const QString prefix = QString::fromLatin1(kObjectPrefix);
    if (!path.startsWith(prefix)) return {};
    bool number = false;
    const auto id = QAccessible::Id(path.mid(prefix.size()).toUInt(&number));
    auto* bar =
        number ? dynamic_cast<BarAccessible*>(QAccessible::accessibleInterface(id)) : nullptr;
    return bar ? bar->text(QAccessible::Value) : QString();
  }

  QDBusVirtualObject* bridge_;
};

// Puts ValueWordsBridge in front of the bridge's handler, once the bridge has registered it.
void answerValueWords() {
  QDBusConnection bus(QString::fromLatin1(kBridgeConnection));
  if (!bus.isConnected()) return;
  const QString path = QString::fromLatin1(kObjectPrefix).chopped(1);
  auto* bridge = qobject_cast<QDBusVirtualObject*>(bus.objectRegisteredAt(path));
  if (bridge == nullptr || dynamic_cast<ValueWordsBridge*>(bridge) != nullptr) return;
  bus.unregisterObject(path);
  // Owned by the bridge's handler, so that it goes with it.
  auto* words = new ValueWordsBridge(bridge);
  if (!bus.registerVirtualObject(path, words, QDBusConnection::SubPath)) {
    delete words;
    bus.registerVirtualObject(path, bridge, QDBusConnection::SubPath);
  }
}

// Waits for the bridge to be there, then for the event loop to run again: the bridge registers its
// handler just after it tells that a reader is there.
class BridgeObserver : public QObject, public QAccessible::ActivationObserver {
 public:
  explicit BridgeObserver(QObject* application) : QObject(application) {
    soon_.setSingleShot(true);
    soon_.setInterval(0);
    connect(&soon_, &QTimer::timeout, answerValueWords);
    QAccessible::installActivationObserver(this);
    if (QAccessible::isActive()) soon_.start();
  }
  ~BridgeObserver() override { QAccessible::removeActivationObserver(this); }
  BridgeObserver(const BridgeObserver&) = delete;
  BridgeObserver& operator=(const BridgeObserver&) = delete;
  BridgeObserver(BridgeObserver&&) = delete;
  BridgeObserver& operator=(BridgeObserver&&) = delete;

  void accessibilityActiveChanged(bool active) override {
    if (active) soon_.start();
  }

 private:
  QTimer soon_;
};

// The announcer: a notification whose name is what was last told.
class AnnouncerAccessible : public QAccessibleWidget {
 public:
  explicit AnnouncerAccessible(QWidget* w) : QAccessibleWidget(w, QAccessible::Notification) {}
};

// A menu-bar entry ("?", the empty one, "Alimentation") under the form's name for it, which
// the toolkit would take from its caption.
class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuEntryAccessible(QAction* action, QMenuBar* bar) : action_(action), bar_(bar) {}

  bool isValid() const override { return action_ && bar_; }
  QObject* object() const override { return action_; }
  QWindow* window() const override { return bar_ ? bar_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(bar_.data());
  }
  QAccessibleInterface* child(int index) const override {
    return index == 0 && action_->menu() ? QAccessible::queryAccessibleInterface(action_->menu())
                                         : nullptr;
  }
  int childCount() const override { return action_->menu() ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child && action_->menu() && child->object() == action_->menu() ? 0 : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    QAccessibleInterface* c = child(0);
    return c && c->rect().contains(x, y) ? c : nullptr;
  }
  QString text(QAccessible::Text t) const override {
    const std::string name = action_->objectName().toStdString();
    if (t == QAccessible::Name) return text(form::accessibleName(name));
    if (t == QAccessible::Description) return text(form::accessibleDescription(name));
    return {};
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    return bar_->actionGeometry(action_).translated(bar_->mapToGlobal(QPoint(0, 0)));
  }
  QAccessible::Role role() const override { return QAccessible::MenuItem; }
  QAccessible::State state() const override {
    QAccessible::State s;
    if (!bar_->isVisible()) s.invisible = true;
    if (bar_->activeAction() == action_) s.focused = true;
    s.focusable = true;
    if (action_->menu()) s.hasPopup = true;
    return s;
  }
  void* interface_cast(QAccessible::InterfaceType t) override {
    return t == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                             : nullptr;
  }

  QStringList actionNames() const override {
    return {action_->menu() ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (name == pressAction() && !action_->menu()) action_->trigger();
    if (name == showMenuAction() && action_->menu()) bar_->setActiveAction(action_);
  }
  QStringList keyBindingsForAction(const QString&) const override { return {}; }

 private:
  static QString text(const std::string& s) { return QString::fromStdString(s); }
  QPointer<QAction> action_;
  QPointer<QMenuBar> bar_;
};

QAccessibleInterface* factory(const QString&, QObject* object) {
  if (auto* box = dynamic_cast<PictureBoxWidget*>(object)) return new PictureAccessible(box);
  if (auto* label = dynamic_cast<CaptionLabel*>(object)) return new LabelAccessible(label);
  if (auto* announcer = dynamic_cast<Announcer*>(object)) return new AnnouncerAccessible(announcer);
  if (auto* bar = dynamic_cast<ScrollBar*>(object)) return new BarAccessible(bar);
  if (auto* action = qobject_cast<QAction*>(object)) {
    if (auto* bar = qobject_cast<QMenuBar*>(action->property(kMenuBarProperty).value<QObject*>())) {
      return new MenuEntryAccessible(action, bar);
    }
  }
  return nullptr;
}

}  // namespace

void installAccessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(factory);
    // Owned by the application, and gone with it.
    new BridgeObserver(QCoreApplication::instance());
    return true;
  }();
  (void)installed;
}

void tellShown(QWidget* widget, bool shown) {
  tellState(widget, "visible", shown);
  QAccessibleEvent event(widget, shown ? QAccessible::ObjectShow : QAccessible::ObjectHide);
  QAccessible::updateAccessibility(&event);
}

void markMenuBarEntry(QAction* action, QMenuBar* bar) {
  action->setProperty(kMenuBarProperty, QVariant::fromValue<QObject*>(bar));
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("annonce"));
  setFocusPolicy(Qt::NoFocus);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  // It takes no place on the screen: only a screen reader knows of it.
  setGeometry(0, 0, 0, 0);
  hide();
}

void Announcer::announce(const QString& said) {
  if (said.isEmpty()) return;
  // Hidden, renamed and shown again: the showing and the new name are what a reader speaks.
  hide();
  tellState(this, "visible", false);
  setAccessibleName(said);
  show();
  tellState(this, "visible", true);
}

}  // namespace ui
