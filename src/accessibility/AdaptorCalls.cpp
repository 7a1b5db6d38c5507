/*
 * Checks each D-Bus call before Qt's AT-SPI adaptor gets it, using two tables: kMethods lists
 * every interface and member the adaptor answers, with the argument signature it reads and whether
 * the call acts, and kProperties lists the properties Properties.Get and Set may name.
 * ReplyInsteadOfAdaptor looks the call up, compares the signature built by Signature from the
 * call's actual arguments, and builds an error reply for an unknown member, a wrong signature, an
 * unknown or read-only property, or an action on a blocked window. It also answers GetAll itself.
 * Every other call, and every message that is not a method call, gets nothing back, which sends it
 * on to the adaptor.
 */
#include "accessibility/AdaptorCalls.h"

#include <QAccessibleInterface>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QLatin1StringView>
#include <QVariantMap>

#include <algorithm>
#include <iterator>

#include "accessibility/AtSpiPaths.h"
#include "accessibility/BlockedWindow.h"

namespace accessibility {
namespace {

using namespace Qt::StringLiterals;

// Interface names as a call carries them; they are compared with QString exactly, so case counts.
constexpr QLatin1StringView kAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1StringView kAction("org.a11y.atspi.Action");
constexpr QLatin1StringView kApplication("org.a11y.atspi.Application");
constexpr QLatin1StringView kComponent("org.a11y.atspi.Component");
constexpr QLatin1StringView kEditableText("org.a11y.atspi.EditableText");
constexpr QLatin1StringView kTable("org.a11y.atspi.Table");
constexpr QLatin1StringView kTableCell("org.a11y.atspi.TableCell");
constexpr QLatin1StringView kText("org.a11y.atspi.Text");
constexpr QLatin1StringView kValue("org.a11y.atspi.Value");
// Properties calls name the interface they mean in their first argument, not in the call's own
// interface, so they go to PropertyCallReply instead of the method table.
constexpr QLatin1StringView kPropertiesInterface("org.freedesktop.DBus.Properties");
constexpr QLatin1StringView kIntrospectable("org.freedesktop.DBus.Introspectable");

// Whether a call acts on the control (presses, focuses, edits, selects) or
// only reads it: no action reaches a window a modal box blocks.
enum Effect : bool { kReads, kActs };

// One row per answered method. Lookup is a linear find_if, so the first row with the same
// interface and member wins. The whole signature string must match: a row of "iiu" (two int32, one
// uint32) refuses a call sent as "ii" or as nothing.
struct Method {
  QLatin1StringView interface;
  QLatin1StringView member;
  QLatin1StringView signature;  // of the arguments the adaptor reads
  Effect effect;
};

// Every method the adaptor answers. Value.SetCurrentValue is left out: the
// adaptor reads it as the property's Set, three arguments, and crashes on a
// direct call's one. Text.GetBoundedRanges is refused: the adaptor never answers it.
constexpr Method kMethods[] = {
    {kIntrospectable, "Introspect"_L1, ""_L1, kReads},
    {kAccessible, "GetChildAtIndex"_L1, "i"_L1, kReads},
    {kAccessible, "GetChildren"_L1, ""_L1, kReads},
    {kAccessible, "GetIndexInParent"_L1, ""_L1, kReads},
    {kAccessible, "GetRelationSet"_L1, ""_L1, kReads},
    {kAccessible, "GetRole"_L1, ""_L1, kReads},
    {kAccessible, "GetRoleName"_L1, ""_L1, kReads},
    {kAccessible, "GetLocalizedRoleName"_L1, ""_L1, kReads},
    {kAccessible, "GetState"_L1, ""_L1, kReads},
    {kAccessible, "GetAttributes"_L1, ""_L1, kReads},
    {kAccessible, "GetApplication"_L1, ""_L1, kReads},
    {kAccessible, "GetInterfaces"_L1, ""_L1, kReads},
    {kAction, "GetDescription"_L1, "i"_L1, kReads},
    {kAction, "GetName"_L1, "i"_L1, kReads},
    {kAction, "GetKeyBinding"_L1, "i"_L1, kReads},
    {kAction, "GetActions"_L1, ""_L1, kReads},
    {kAction, "DoAction"_L1, "i"_L1, kActs},
    {kApplication, "GetLocale"_L1, "u"_L1, kReads},
    {kComponent, "Contains"_L1, "iiu"_L1, kReads},
    {kComponent, "GetAccessibleAtPoint"_L1, "iiu"_L1, kReads},
    {kComponent, "GetExtents"_L1, "u"_L1, kReads},
    {kComponent, "GetPosition"_L1, "u"_L1, kReads},
    {kComponent, "GetSize"_L1, ""_L1, kReads},
    {kComponent, "GetLayer"_L1, ""_L1, kReads},
    {kComponent, "GetMDIZOrder"_L1, ""_L1, kReads},
    {kComponent, "GrabFocus"_L1, ""_L1, kActs},
    {kComponent, "GetAlpha"_L1, ""_L1, kReads},
    {kComponent, "SetExtents"_L1, "iiiiu"_L1, kReads},
    {kComponent, "SetPosition"_L1, "iiu"_L1, kReads},
    {kComponent, "SetSize"_L1, "ii"_L1, kReads},
    {kEditableText, "SetTextContents"_L1, "s"_L1, kActs},
    {kEditableText, "InsertText"_L1, "isi"_L1, kActs},
    {kEditableText, "CopyText"_L1, "ii"_L1, kReads},
    {kEditableText, "CutText"_L1, "ii"_L1, kActs},
    {kEditableText, "DeleteText"_L1, "ii"_L1, kActs},
    {kEditableText, "PasteText"_L1, "i"_L1, kActs},
    {kTable, "GetAccessibleAt"_L1, "ii"_L1, kReads},
    {kTable, "GetIndexAt"_L1, "ii"_L1, kReads},
    {kTable, "GetRowAtIndex"_L1, "i"_L1, kReads},
    {kTable, "GetColumnAtIndex"_L1, "i"_L1, kReads},
    {kTable, "GetRowDescription"_L1, "i"_L1, kReads},
    {kTable, "GetColumnDescription"_L1, "i"_L1, kReads},
    {kTable, "GetRowExtentAt"_L1, "ii"_L1, kReads},
    {kTable, "GetColumnExtentAt"_L1, "ii"_L1, kReads},
    {kTable, "GetRowHeader"_L1, "i"_L1, kReads},
    {kTable, "GetColumnHeader"_L1, "i"_L1, kReads},
    {kTable, "GetSelectedRows"_L1, ""_L1, kReads},
    {kTable, "GetSelectedColumns"_L1, ""_L1, kReads},
    {kTable, "IsRowSelected"_L1, "i"_L1, kReads},
    {kTable, "IsColumnSelected"_L1, "i"_L1, kReads},
    {kTable, "IsSelected"_L1, "ii"_L1, kReads},
    {kTable, "AddRowSelection"_L1, "i"_L1, kActs},
    {kTable, "AddColumnSelection"_L1, "i"_L1, kActs},
    {kTable, "RemoveRowSelection"_L1, "i"_L1, kActs},
    {kTable, "RemoveColumnSelection"_L1, "i"_L1, kActs},
    {kTable, "GetRowColumnExtentsAtIndex"_L1, "i"_L1, kReads},
    {kTableCell, "GetRowColumnSpan"_L1, ""_L1, kReads},
    {kText, "GetText"_L1, "ii"_L1, kReads},
    {kText, "SetCaretOffset"_L1, "i"_L1, kActs},
    {kText, "GetTextBeforeOffset"_L1, "iu"_L1, kReads},
    {kText, "GetTextAtOffset"_L1, "iu"_L1, kReads},
    {kText, "GetTextAfterOffset"_L1, "iu"_L1, kReads},
    {kText, "GetCharacterAtOffset"_L1, "i"_L1, kReads},
    {kText, "GetAttributeValue"_L1, "is"_L1, kReads},
    {kText, "GetAttributes"_L1, "i"_L1, kReads},
    {kText, "GetAttributeRun"_L1, "ib"_L1, kReads},
    {kText, "GetDefaultAttributes"_L1, ""_L1, kReads},
    {kText, "GetDefaultAttributeSet"_L1, ""_L1, kReads},
    {kText, "GetCharacterExtents"_L1, "iu"_L1, kReads},
    {kText, "GetOffsetAtPoint"_L1, "iiu"_L1, kReads},
    {kText, "GetNSelections"_L1, ""_L1, kReads},
    {kText, "GetSelection"_L1, "i"_L1, kReads},
    {kText, "AddSelection"_L1, "ii"_L1, kActs},
    {kText, "RemoveSelection"_L1, "i"_L1, kActs},
    {kText, "SetSelection"_L1, "iii"_L1, kActs},
    {kText, "GetRangeExtents"_L1, "iiu"_L1, kReads},
};

// writable decides only whether Set passes this check; Get passes for every listed property.
struct Property {
  QLatin1StringView interface;
  QLatin1StringView name;
  bool writable;
};

// Every property the adaptor answers through Properties.Get, and sets through Set.
constexpr Property kProperties[] = {
    {kAccessible, "Name"_L1, false},
    {kAccessible, "Description"_L1, false},
    {kAccessible, "Parent"_L1, false},
    {kAccessible, "ChildCount"_L1, false},
    {kAction, "NActions"_L1, false},
    {kApplication, "ToolkitName"_L1, false},
    {kApplication, "Version"_L1, false},
    {kApplication, "Id"_L1, true},
    {kTable, "NRows"_L1, false},
    {kTable, "NColumns"_L1, false},
    {kTable, "Caption"_L1, false},
    {kTable, "Summary"_L1, false},
    {kTable, "NSelectedRows"_L1, false},
    {kTable, "NSelectedColumns"_L1, false},
    {kTableCell, "ColumnSpan"_L1, false},
    {kTableCell, "Position"_L1, false},
    {kTableCell, "RowSpan"_L1, false},
    {kTableCell, "Table"_L1, false},
    {kText, "CharacterCount"_L1, false},
    {kText, "CaretOffset"_L1, false},
    {kValue, "MinimumValue"_L1, false},
    {kValue, "MaximumValue"_L1, false},
    {kValue, "MinimumIncrement"_L1, false},
    {kValue, "CurrentValue"_L1, true},
};

// The name gets the standard prefix, so "InvalidArgs" goes out as
// org.freedesktop.DBus.Error.InvalidArgs, as a reply to the call it answers.
QDBusMessage Error(const QDBusMessage& call, QLatin1StringView name, const QString& text) {
  return call.createErrorReply(u"org.freedesktop.DBus.Error."_s + name, text);
}

// The signature of the arguments as the adaptor reads them.
QString Signature(const QDBusMessage& call) {
  // The argument signatures are joined in order, so a call with no arguments gives "" and matches
  // the rows that take none.
  QString signature;
  for (const QVariant& argument : call.arguments()) {
    // An argument QtDBus left undemarshalled, such as a struct or an array, stays a QDBusArgument
    // and reports its own signature; any other argument maps from its type, so an int gives "i", a
    // uint "u", a QString "s". Example: GetRangeExtents sent as (0, 10, 0u) gives "iiu".
    if (argument.metaType() == QMetaType::fromType<QDBusArgument>()) {
      signature += qvariant_cast<QDBusArgument>(argument).currentSignature();
    } else {
      signature += QLatin1StringView(QDBusMetaType::typeToSignature(argument.metaType()));
    }
  }
  return signature;
}

// Gives the "org.a11y.atspi.Text.GetText" form that every error text here starts with.
QString Called(const QDBusMessage& call) { return call.interface() + u'.' + call.member(); }

// Refuses only a call whose path names a valid interface inside a blocked window; an unknown path
// gets nothing back and is left for the adaptor to answer.
std::optional<QDBusMessage> RefusedWhereBlocked(const QDBusMessage& call) {
  QAccessibleInterface* target = InterfaceAt(call.path());
  if (target == nullptr || !target->isValid() || !InBlockedWindow(*target)) return std::nullopt;
  return Error(call, "AccessDenied"_L1, Called(call) + u": a modal box blocks the window"_s);
}

// Example: SetSize sent with no arguments gets "org.a11y.atspi.Component.SetSize takes (ii), not
// ()".
QDBusMessage WrongArguments(const QDBusMessage& call, QLatin1StringView wanted) {
  return Error(call, "InvalidArgs"_L1, Called(call) + u" takes ("_s + wanted + u"), not ("_s + Signature(call) + u')');
}

// The reply to a Properties call, or nothing when the adaptor may have it.
std::optional<QDBusMessage> PropertyCallReply(const QDBusMessage& call) {
  // GetAll takes only the interface name; its answer is an empty map.
  if (call.member() == "GetAll"_L1) {
    if (Signature(call) != "s"_L1) return WrongArguments(call, "s"_L1);
    // The adaptor answers properties one by one; a browser of the bus that
    // asks for all at once learns their names from the introspection.
    return call.createReply(QVariant::fromValue(QVariantMap()));
  }
  // Set carries interface, property name and a variant ("ssv"); Get carries only the first two
  // ("ss"). Every other Properties member is refused.
  const bool set = call.member() == "Set"_L1;
  if (!set && call.member() != "Get"_L1) return Error(call, "UnknownMethod"_L1, Called(call) + u" is not answered"_s);
  const QLatin1StringView wanted = set ? "ssv"_L1 : "ss"_L1;
  if (Signature(call) != wanted) return WrongArguments(call, wanted);
  // Reading the first two arguments is only reached after the signature matched, so both exist and
  // are strings.
  const QString interface = call.arguments().at(0).toString();
  const QString name = call.arguments().at(1).toString();
  // Both the interface and the name must match: "Name" is found only under
  // org.a11y.atspi.Accessible, so Text.Name is an unknown property.
  const auto* property = std::find_if(std::begin(kProperties), std::end(kProperties),
                                      [&](const Property& p) { return p.interface == interface && p.name == name; });
  if (property == std::end(kProperties)) {
    return Error(call, "UnknownProperty"_L1, interface + u'.' + name + u" is not a property here"_s);
  }
  // A read-only Set is refused before the blocked-window check, so it gets PropertyReadOnly in any
  // window.
  if (set && !property->writable)
    return Error(call, "PropertyReadOnly"_L1, interface + u'.' + name + u" is read-only"_s);
  // A Get always passes on; a Set of a writable property passes unless its window is blocked.
  return set ? RefusedWhereBlocked(call) : std::nullopt;
}

}  // namespace

// Order of checks: method known, then signature, then blocked window. A malformed call on a
// blocked window gets InvalidArgs, not AccessDenied.
std::optional<QDBusMessage> ReplyInsteadOfAdaptor(const QDBusMessage& call) {
  // Signals, replies and errors go to the adaptor untouched.
  if (call.type() != QDBusMessage::MethodCallMessage) return std::nullopt;
  if (call.interface() == kPropertiesInterface) return PropertyCallReply(call);
  // Both member and interface must match, since GetAttributes, for one, is on Accessible and on
  // Text with different signatures.
  const auto* method = std::find_if(std::begin(kMethods), std::end(kMethods), [&](const Method& m) {
    return m.member == call.member() && m.interface == call.interface();
  });
  if (method == std::end(kMethods)) {
    // This member gets NotSupported, while every other unlisted member gets UnknownMethod.
    if (call.interface() == kText && call.member() == "GetBoundedRanges"_L1) {
      return Error(call, "NotSupported"_L1, Called(call) + u" is not supported"_s);
    }
    return Error(call, "UnknownMethod"_L1, Called(call) + u" is not answered"_s);
  }
  // The table's signature is also the one the error text names as wanted.
  if (Signature(call) != method->signature) return WrongArguments(call, method->signature);
  // Only rows marked kActs are checked against a blocked window; reads pass for every window.
  return method->effect == kActs ? RefusedWhereBlocked(call) : std::nullopt;
}

}  // namespace accessibility
