// Reads a bar definition (JSON) into a BarControl.
//
// {
//   "bands": [                               // in band order
//     { "name": "mnuEdit", "caption": "Edit",
//       "kind": "menubar" | "popup" | "toolbar",
//       "visible": true,                     // optional, default true
//       "tools": [                           // in band order; names may repeat across bands
//         { "id": 20012, "name": "miCut", "caption": "C&ut", "tooltip": "Cut",
//           "kind": "button" | "combo" | "textbox",        // default "button"
//           "code": 0, "subBand": "", "beginGroup": false, "shortcut": "Ctrl+X",
//           "icon": ":/path.svg", "captionShown": false,
//           "enabled": true, "checked": false, "visible": true,
//           "text": "", "list": [], "listRows": 0, "width": 0,
//           "description": "", "category": "", "tag": "" } ] } ] }
//
// Every key but the names is optional. Unknown keys, wrong types, repeated
// band names, a repeated name within one band and a sub-band that no band
// carries are reported, so that a slip in the data shows at once.

#include "platform/bars/BarControl.h"

#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeySequence>
#include <QSet>

#include <cmath>
#include <limits>
#include <optional>

namespace platform {

namespace {

struct Problem
{
    QString text;
};

class Reader
{
public:
    Reader(const QJsonObject &object, QString where) : m_object(object), m_where(std::move(where)) {}

    void allow(std::initializer_list<const char *> keys)
    {
        QSet<QString> known;
        for (const char *k : keys)
            known.insert(QString::fromLatin1(k));
        for (auto it = m_object.begin(); it != m_object.end(); ++it)
            if (!known.contains(it.key()))
                fail(QStringLiteral("unknown key \"%1\"").arg(it.key()));
    }

    QString text(const char *key, const QString &fallback = {}) const
    {
        const QJsonValue v = take(key, QJsonValue::String, "a text");
        return v.isUndefined() ? fallback : v.toString();
    }

    bool flag(const char *key, bool fallback) const
    {
        const QJsonValue v = take(key, QJsonValue::Bool, "true or false");
        return v.isUndefined() ? fallback : v.toBool();
    }

    QJsonArray array(const char *key) const { return take(key, QJsonValue::Array, "a list").toArray(); }

    qint32 number(const char *key, qint32 low = std::numeric_limits<qint32>::min()) const
    {
        const double d = take(key, QJsonValue::Double, "a number").toDouble();
        // The range first: converting a double beyond it is undefined.
        if (!(d >= low && d <= std::numeric_limits<qint32>::max()) || d != std::trunc(d))
            fail(QStringLiteral("\"%1\" must be a whole number from %2 to %3")
                     .arg(QLatin1String(key))
                     .arg(low)
                     .arg(std::numeric_limits<qint32>::max()));
        return static_cast<qint32>(d);
    }

    // The position of the key's word in `words` (the enum's order);
    // `fallback` when the key is absent.
    int choice(const char *key, const QStringList &words, int fallback = 0) const
    {
        const QString word = text(key, words.value(fallback));
        const int i = words.indexOf(word);
        if (i < 0)
            fail(QStringLiteral("%1 \"%2\" is none of %3").arg(QLatin1String(key), word, words.join(", ")));
        return i;
    }

    QString name() const
    {
        const QString n = text("name");
        if (n.isEmpty())
            fail(QStringLiteral("a name is required"));
        return n;
    }

    // The key's value, undefined when absent; any other type is refused.
    QJsonValue take(const char *key, QJsonValue::Type type, const char *what) const
    {
        const QJsonValue v = m_object.value(QLatin1String(key));
        if (!v.isUndefined() && v.type() != type)
            fail(QStringLiteral("\"%1\" must be %2").arg(QLatin1String(key), QLatin1String(what)));
        return v;
    }

    [[noreturn]] void fail(const QString &what) const { throw Problem{m_where + QStringLiteral(": ") + what}; }

private:
    QJsonObject m_object;
    QString m_where;
};

QJsonObject objectAt(const QJsonArray &list, int i, const QString &where)
{
    if (!list.at(i).isObject())
        throw Problem{where + QStringLiteral(": must be an object")};
    return list.at(i).toObject();
}

struct ToolDef
{
    qint32 id = 0;
    QString name;
    BarTool::Kind kind = BarTool::Button;
    QString caption, toolTip, subBand, shortcut, icon, text, description, category;
    QStringList list;
    QVariant tag;
    qint32 code = 0;
    int listRows = 0, width = 0;
    bool captionShown = false, enabled = true, checked = false, visible = true, beginGroup = false;
    QString where;
};

} // namespace

struct BarBandDef
{
    QString name, caption;
    BarBand::Kind kind = BarBand::Popup;
    bool visible = true;
    QList<ToolDef> tools;
};

namespace {

using BandDef = BarBandDef;

ToolDef readTool(const QJsonObject &o, const QString &where)
{
    Reader r(o, where);
    r.allow({"id",         "name",     "caption",  "tooltip",      "kind",        "code",     "subBand",
             "beginGroup", "shortcut", "icon",     "captionShown", "enabled",     "checked",  "visible",
             "text",       "list",     "listRows", "width",        "description", "category", "tag"});
    ToolDef t;
    t.where = where;
    t.id = r.number("id");
    t.name = r.name();
    t.kind = static_cast<BarTool::Kind>(r.choice("kind", {"button", "combo", "textbox"}));
    t.caption = r.text("caption");
    t.toolTip = r.text("tooltip");
    t.code = r.number("code");
    t.subBand = r.text("subBand");
    t.beginGroup = r.flag("beginGroup", false);
    t.shortcut = r.text("shortcut");
    // Written back the same way, or Qt read it as something else.
    if (!t.shortcut.isEmpty()
        && QKeySequence::fromString(t.shortcut, QKeySequence::PortableText)
                   .toString(QKeySequence::PortableText)
                   .compare(t.shortcut, Qt::CaseInsensitive)
               != 0)
        r.fail(QStringLiteral("shortcut \"%1\" is no key").arg(t.shortcut));
    t.icon = r.text("icon");
    t.captionShown = r.flag("captionShown", false);
    t.enabled = r.flag("enabled", true);
    t.checked = r.flag("checked", false);
    t.visible = r.flag("visible", true);
    t.text = r.text("text");
    const QJsonArray list = r.array("list");
    for (const QJsonValue &v : list) {
        if (!v.isString())
            r.fail(QStringLiteral("\"list\" must hold texts"));
        t.list << v.toString();
    }
    t.listRows = r.number("listRows", 0);
    t.width = r.number("width", 0);
    t.description = r.text("description");
    t.category = r.text("category");
    t.tag = o.value(QLatin1String("tag")).toVariant();
    return t;
}

QList<BandDef> readDefinition(const QByteArray &json)
{
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    if (doc.isNull())
        throw Problem{
            QStringLiteral("not JSON (%1 at offset %2)").arg(parseError.errorString()).arg(parseError.offset)};
    if (!doc.isObject())
        throw Problem{QStringLiteral("the definition must be an object")};
    Reader root(doc.object(), QStringLiteral("definition"));
    root.allow({"bands"});
    if (!doc.object().value(QLatin1String("bands")).isArray())
        root.fail(QStringLiteral("\"bands\" must be a list"));
    const QJsonArray bands = root.array("bands");

    QList<BandDef> defs;
    QSet<QString> bandNames;
    for (int b = 0; b < bands.size(); ++b) {
        QString where = QStringLiteral("band %1").arg(b);
        Reader r(objectAt(bands, b, where), where);
        r.allow({"name", "caption", "kind", "visible", "tools"});
        BandDef band;
        band.name = r.name();
        where = QStringLiteral("band %1 (%2)").arg(b).arg(band.name);
        if (bandNames.contains(band.name))
            throw Problem{where + QStringLiteral(": the band name is used twice")};
        bandNames.insert(band.name);
        band.caption = r.text("caption");
        band.kind = static_cast<BarBand::Kind>(r.choice("kind", {"menubar", "popup", "toolbar"}, 1));
        band.visible = r.flag("visible", true);
        const QJsonArray tools = r.array("tools");
        QSet<QString> toolNames;
        for (int t = 0; t < tools.size(); ++t) {
            const QString toolWhere = where + QStringLiteral(", tool %1").arg(t);
            ToolDef tool = readTool(objectAt(tools, t, toolWhere), toolWhere);
            // Tools are looked up by name within their band: a second one
            // of the same name could never be reached.
            if (toolNames.contains(tool.name))
                throw Problem{toolWhere + QStringLiteral(": \"%1\" is used twice in the band").arg(tool.name)};
            toolNames.insert(tool.name);
            band.tools.append(tool);
        }
        defs.append(band);
    }
    for (const BandDef &band : defs)
        for (const ToolDef &tool : band.tools)
            if (!tool.subBand.isEmpty() && !bandNames.contains(tool.subBand))
                throw Problem{tool.where
                              + QStringLiteral(": opens band \"%1\", which does not exist").arg(tool.subBand)};
    return defs;
}

// The program's own definitions (resource paths) cannot change while it
// runs: each is read once and its bands kept, and every control that loads
// it makes its own tools from them, so one window's changes to its bars
// reach no other.
QHash<QString, QList<BandDef>> &resourceDefinitions()
{
    static QHash<QString, QList<BandDef>> read;
    return read;
}

} // namespace

void BarControl::applyDefinition(const QList<BarBandDef> &defs)
{
    clearBands();
    for (const BandDef &b : defs) {
        BarBand *band = addBand(b.name, b.kind, b.caption);
        band->m_visible = b.visible;
        for (const ToolDef &d : b.tools) {
            auto *t = new BarTool(this, band, d.id, d.name, d.kind);
            t->m_caption = d.caption;
            t->m_toolTip = d.toolTip;
            t->m_code = d.code;
            t->m_subBand = d.subBand;
            t->m_beginGroup = d.beginGroup;
            t->m_shortcut = d.shortcut;
            t->m_icon = d.icon;
            t->m_captionShown = d.captionShown;
            t->m_enabled = d.enabled;
            t->m_checked = d.checked;
            t->m_visible = d.visible;
            t->m_text = d.text;
            t->m_list = d.list;
            t->m_listRows = d.listRows;
            t->m_width = d.width;
            t->m_description = d.description;
            t->m_category = d.category;
            t->m_tag = d.tag;
            band->appendTool(t);
        }
    }
}

bool BarControl::loadDefinitionData(const QByteArray &json, QString *error)
{
    QList<BandDef> defs;
    try {
        defs = readDefinition(json);
    } catch (const Problem &p) {
        if (error)
            *error = p.text;
        return false;
    }
    applyDefinition(defs);
    return true;
}

bool BarControl::loadDefinition(const QString &path, QString *error)
{
    const bool resource = path.startsWith(QLatin1String(":/"));
    if (resource) {
        const auto known = resourceDefinitions().constFind(path);
        if (known != resourceDefinitions().constEnd()) {
            applyDefinition(*known);
            return true;
        }
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    QList<BandDef> defs;
    try {
        defs = readDefinition(file.readAll());
    } catch (const Problem &p) {
        if (error)
            *error = path + QStringLiteral(": ") + p.text;
        return false;
    }
    if (resource)
        resourceDefinitions().insert(path, defs);
    applyDefinition(defs);
    return true;
}

} // namespace platform
