// SPDX-FileCopyrightText: 2026 The Vodnak 2 developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "Accessibility.h"

#include "Peers.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QWindow>

#include <algorithm>
#include <map>

namespace {

// A painted label as static text: its name is the text on the screen.
class LabelAccessible : public QAccessibleInterface {
public:
    // Both pointers are borrowed. The face is made by FormAccessible::labelInterface, and Qt's
    // interface cache owns it once it is registered there.
    LabelAccessible(TLabel* label, FormWidget* form) : label_(label), form_(form) { }
    // Turns false after forget(), which FormAccessible's destructor calls just before the face is
    // deleted.
    bool isValid() const override { return label_ && form_; }
    // A painted label has no QObject behind it, so Qt cannot find its face by object; the face is
    // registered and looked up by id instead.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return form_->window()->windowHandle(); }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(form_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QString text(QAccessible::Text t) const override
    {
        return t == QAccessible::Name ? ToQString(label_->ShownCaption()) : QString();
    }
    void setText(QAccessible::Text, const QString&) override { }
    QRect rect() const override
    {
        // The label's place is kept in the form's unzoomed units: it is first scaled to the
        // widget's pixels, then moved to screen coordinates, which Qt expects of rect().
        const QRect r = Zoomed(label_->Left(), label_->Top(), label_->Width(), label_->Height(), form_->form()->Zoom());
        return QRect(form_->mapToGlobal(r.topLeft()), r.size());
    }
    QAccessible::Role role() const override { return QAccessible::StaticText; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        // A hidden label can still be asked for its state: its face stays registered, and the hide
        // event names it.
        state.invisible = !label_->Visible();
        return state;
    }
    void forget() { label_ = nullptr; }

private:
    TLabel* label_;
    FormWidget* form_;
};

// The window: its children are its shown controls, in reading order.
class FormAccessible : public QAccessibleWidget {
public:
    explicit FormAccessible(FormWidget* widget) : QAccessibleWidget(widget, QAccessible::Window) { }
    // The label faces have no object whose end would make Qt drop them, so they go with the
    // window's own interface. The lookup by id gives null for a face Qt has already removed, and
    // that one is skipped.
    ~FormAccessible() override
    {
        for (auto& [label, id] : labels_) {
            if (auto* face = static_cast<LabelAccessible*>(QAccessible::accessibleInterface(id))) {
                face->forget();
                QAccessible::deleteAccessibleInterface(id);
            }
        }
    }

    int childCount() const override { return static_cast<int>(shown().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // The list is built afresh for each call, so an index holds only until a control is shown,
        // hidden or moved. An index out of range gives null.
        const auto children = shown();
        return index >= 0 && index < static_cast<int>(children.size()) ? children[index] : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        const auto children = shown();
        // Compares pointers, which works because a label keeps one face and Qt caches one
        // interface per widget.
        const auto found = std::find(children.begin(), children.end(), child);
        return found == children.end() ? -1 : static_cast<int>(found - children.begin());
    }
    QAccessibleInterface* childAt(int x, int y) const override
    {
        // x and y are screen coordinates, as rect() is. Where controls overlap, the first in
        // reading order wins.
        for (QAccessibleInterface* child : shown())
            if (child->rect().contains(x, y))
                return child;
        return nullptr;
    }

    // Gives the label's face, making and registering it on first use. The id is kept rather than
    // the pointer, since ownership passes to Qt with the registration.
    QAccessibleInterface* labelInterface(TLabel* label) const
    {
        const auto found = labels_.find(label);
        if (found != labels_.end())
            return QAccessible::accessibleInterface(found->second);
        auto* made = new LabelAccessible(label, static_cast<FormWidget*>(widget()));
        labels_[label] = QAccessible::registerAccessibleInterface(made);
        return made;
    }

private:
    // Collects the faces childCount, child, indexOfChild and childAt work from, so that they agree
    // on one order. It may register new label faces on the way.
    std::vector<QAccessibleInterface*> shown() const
    {
        TForm* form = static_cast<FormWidget*>(widget())->form();
        std::vector<std::pair<TControl*, QAccessibleInterface*>> children;
        for (TControl* control : form->Controls()) {
            if (!control->Visible())
                continue;
            if (auto* label = dynamic_cast<TLabel*>(control)) {
                children.emplace_back(control, labelInterface(label));
            } else if (control->IsWindowed()) {
                QWidget* w = WidgetOf(control);
                // A widget also counts as not visible while its window is hidden, whatever its
                // control says. One without an interface is left out, so the list holds no nulls.
                if (w && w->isVisible())
                    if (QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w))
                        children.emplace_back(control, face);
            }
        }
        std::stable_sort(children.begin(), children.end(), [](const auto& a, const auto& b) {
            // Top decides first and Left only between equal tops: a control at top 10, left 200
            // comes before one at top 12, left 5. Controls at the same place keep their order in
            // Controls().
            return std::pair(a.first->Top(), a.first->Left()) < std::pair(b.first->Top(), b.first->Left());
        });
        std::vector<QAccessibleInterface*> faces;
        for (const auto& child : children)
            faces.push_back(child.second);
        return faces;
    }

    // Mutable because the const queries fill it as labels are first met.
    mutable std::map<TLabel*, QAccessible::Id> labels_;
};

// The game keeps the radio buttons' group itself (Qt's own grouping could not
// uncheck one), which makes Qt call them check boxes; and Qt calls a push
// button that can stay down a check box too. Both are told as what they are,
// with their check mark and their press action.
class ButtonAccessible : public QAccessibleWidget {
public:
    ButtonAccessible(QAbstractButton* button, QAccessible::Role role) : QAccessibleWidget(button, role) { }
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // The ampersand marks the shortcut letter and is not to be read out: "&New" is told as
        // "New".
        return t == QAccessible::Name ? button()->text().remove('&') : QAccessibleWidget::text(t);
    }
    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.checkable = button()->isCheckable();
        state.checked = button()->isChecked();
        // A push button that stays down is told as pressed as well as checked; a radio button only
        // as checked.
        state.pressed = role() == QAccessible::Button && button()->isChecked();
        return state;
    }
    QStringList actionNames() const override { return QStringList{pressAction()} + QAccessibleWidget::actionNames(); }
    void doAction(const QString& action) override
    {
        // click() takes the same path as a user's click, signals included, and does nothing on a
        // disabled button.
        if (action == pressAction())
            button()->click();
        else
            QAccessibleWidget::doAction(action);
    }
};

// A list box the game has named (SetCaption: what it sets, such as a volume)
// is told by that name, with the item picked as its value. Qt's own names a
// list box by its item on Linux and leaves its label to a relation, which a
// label painted on the window cannot give.
class NamedComboAccessible : public QAccessibleWidget {
public:
    explicit NamedComboAccessible(QComboBox* box) : QAccessibleWidget(box, QAccessible::ComboBox) { }
    QComboBox* box() const { return static_cast<QComboBox*>(widget()); }
    QString text(QAccessible::Text t) const override
    {
        // Never empty when the interface is made, as formFactory picks this class only for a box
        // with a name.
        if (t == QAccessible::Name)
            return box()->accessibleName();
        if (t == QAccessible::Value)
            return box()->currentText();
        return QAccessibleWidget::text(t);
    }
    QStringList actionNames() const override
    {
        return QStringList{showMenuAction()} + QAccessibleWidget::actionNames();
    }
    void doAction(const QString& action) override
    {
        if (action == showMenuAction())
            box()->showPopup();
        else
            QAccessibleWidget::doAction(action);
    }
};

// Qt calls this when an object's interface is first wanted and then caches the result, so a list
// box must have its name by then. Null leaves the object to Qt's other factories.
QAccessibleInterface* formFactory(const QString&, QObject* object)
{
    if (auto* form = dynamic_cast<FormWidget*>(object))
        return new FormAccessible(form);
    if (auto* box = qobject_cast<QComboBox*>(object))
        return dynamic_cast<FormWidget*>(box->parentWidget()) && !box->accessibleName().isEmpty()
            ? new NamedComboAccessible(box)
            : nullptr;
    // The window's own buttons only; a box's buttons are Qt's as they are.
    auto* button = qobject_cast<QAbstractButton*>(object);
    if (!button || !dynamic_cast<FormWidget*>(button->parentWidget()))
        return nullptr;
    if (qobject_cast<QRadioButton*>(button))
        return new ButtonAccessible(button, QAccessible::RadioButton);
    if (qobject_cast<QPushButton*>(button))
        return new ButtonAccessible(button, QAccessible::Button);
    return nullptr;
}

} // namespace

void UseFormAccessibility()
{
    static bool installed = false;
    if (!installed)
        QAccessible::installFactory(formFactory);
    installed = true;
}

void LabelAccessibilityChanged(TLabel* label, bool visibilityChanged)
{
    // With nobody listening, no faces are built for the sake of an event.
    if (!QAccessible::isActive())
        return;
    QWidget* widget = WidgetOf(label->Owner());
    // The cast relies on formFactory having made the interface, so UseFormAccessibility must run
    // before Qt first asks for the window's.
    auto* form = widget ? static_cast<FormAccessible*>(QAccessible::queryAccessibleInterface(widget)) : nullptr;
    if (!form)
        return;
    // Asked for directly, not through shown(), which leaves out a label that has just been hidden;
    // the hide event still needs its registered face.
    QAccessibleInterface* face = form->labelInterface(label);
    if (visibilityChanged) {
        QAccessibleEvent event(face, label->Visible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
        QAccessible::updateAccessibility(&event);
    } else {
        // The caption is what LabelAccessible::text gives as the name, so a new text is told as a
        // change of name.
        QAccessibleEvent event(face, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}
