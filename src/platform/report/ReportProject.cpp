/*
 * Turns a project file into a TProject and back. LoadProject parses the XML into a local project,
 * checks sizes, alignments and types on the way, has ProjectNames try the placeholders and
 * expressions, and only then moves the result to the caller, so a failed load leaves the caller's
 * project as it was. SaveProject builds the document in memory and replaces the file in one step,
 * without running those checks. Element words, attribute names and defaults form one format shared
 * by both sides, so they must change together.
 */
#include "platform/report/ReportProject.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "platform/report/ReportExpr.h"
#include "platform/report/ReportTypes.h"
#include "platform/rtl/Files.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Text.h"

namespace report {

namespace {

// This is 4194304 bytes. A file of exactly that size still loads; one byte more is refused before
// its content is read into memory.
constexpr long long kMaxProjectBytes = 4 * 1024 * 1024;

// These words are the ones ParseAlign accepts, so a new alignment needs an entry in both.
const char* AlignName(TAlign a) {
    return a == TAlign::Right ? "right" : a == TAlign::Center ? "center" : "left";
}

// pugixml gives an empty string for a missing attribute, which is why empty text means left. The
// comparison is exact: "Right" is refused, and `out` then keeps its value.
bool ParseAlign(const char* s, TAlign& out) {
    std::string v = s;
    if (v.empty() || v == "left")
        out = TAlign::Left;
    else if (v == "right")
        out = TAlign::Right;
    else if (v == "center")
        out = TAlign::Center;
    else
        return false;
    return true;
}

const char* KindName(TNameKind k) {
    return k == TNameKind::Field ? "field" : k == TNameKind::ChartField ? "chartfield" : "variable";
}

// Both limits are excluded, so 0 and 10000 fail; NaN fails as well, since its comparisons are
// false.
bool Positive(double v) {
    return v > 0 && v < 10000;
}

// Sizes are written and read with the point whatever the C library's locale (pugixml's own
// number conversions follow it, so a German desktop would write "12,5" and read "12.5" as 12).
// A comma, as such a save left it, reads too. A missing attribute leaves `v` as it is; false
// for text that is no number.
bool ReadNumber(const pugi::xml_node& n, const char* name, double& v) {
    pugi::xml_attribute a = n.attribute(name);
    if (!a) return true;
    std::string text = rtl::Trim(a.as_string());
    std::replace(text.begin(), text.end(), ',', '.');
    double read = 0;
    // Infinity and NaN count as no number here, and `v` is assigned only after the check, so a
    // refused text does not disturb the default.
    if (!rtl::XmlTextToFloat(text, read) || !std::isfinite(read)) return false;
    v = read;
    return true;
}

void WriteNumber(pugi::xml_node& n, const char* name, double v) {
    n.append_attribute(name).set_value(rtl::FloatToXmlText(v).c_str());
}

}  // namespace

int LoadProject(const std::string& file, TProject& out, std::string& error) {
    if (!rtl::FileExists(file)) {
        error = "Die Projektdatei " + file + " ist nicht vorhanden.";
        return kErrProjectMissing;
    }
    auto invalid = [&](const std::string& why) {
        error = "Die Projektdatei " + file + " ist fehlerhaft: " + why;
        return kErrProjectInvalid;
    };
    if (rtl::FileSize(file) > kMaxProjectBytes) return invalid("zu groß");
    std::string bytes;
    if (!rtl::ReadFileBytes(file, bytes)) return invalid("nicht lesbar");
    pugi::xml_document doc;
    pugi::xml_parse_result r =
        doc.load_buffer(bytes.data(), bytes.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!r) return invalid(r.description());
    pugi::xml_node root = doc.child("report");
    if (!root) return invalid("kein Element <report>");
    TProject p;
    std::string badNumber;
    // Stops at the first bad attribute and keeps it for the message, for example page width="abc".
    // Attributes before it are already stored by then, which does not matter because `p` is local.
    auto numbers = [&](const pugi::xml_node& n,
                       std::initializer_list<std::pair<const char*, double*>> attrs) {
        for (const auto& [name, v] : attrs) {
            if (ReadNumber(n, name, *v)) continue;
            badNumber = std::string(n.name()) + " " + name + "=\"" + n.attribute(name).as_string() + "\"";
            return false;
        }
        return true;
    };
    // A file without the type attribute is a list.
    std::string kind = root.attribute("type").as_string("list");
    if (kind == "list")
        p.kind = TProjectKind::List;
    else if (kind == "label")
        p.kind = TProjectKind::Label;
    else
        return invalid("unbekannter Typ \"" + kind + "\"");

    // A missing page element, or a missing attribute in it, leaves the defaults of TProject: 210 x
    // 297 mm, margins of 15 mm, 9 pt.
    if (pugi::xml_node page = root.child("page")) {
        if (!numbers(page, {{"width", &p.pageWidth},
                            {"height", &p.pageHeight},
                            {"margin-left", &p.marginLeft},
                            {"margin-top", &p.marginTop},
                            {"margin-right", &p.marginRight},
                            {"margin-bottom", &p.marginBottom},
                            {"font-size", &p.fontSize}}))
            return invalid("keine Zahl: " + badNumber);
    }
    // Something must remain between the margins: at a width of 210, margins of 100 and 109 pass
    // with 1 mm left, while 105 and 105 are refused. Defaults go through the same check.
    if (!Positive(p.pageWidth) || !Positive(p.pageHeight) || !Positive(p.fontSize) || p.fontSize > 200 ||
        p.marginLeft < 0 || p.marginTop < 0 || p.marginRight < 0 || p.marginBottom < 0 ||
        p.marginLeft + p.marginRight >= p.pageWidth || p.marginTop + p.marginBottom >= p.pageHeight)
        return invalid("Seitenmaße");
    // A missing header gives pugixml's null node, whose children are an empty range. An empty line
    // element still adds an empty string and keeps its place.
    for (pugi::xml_node l : root.child("header").children("line"))
        p.header.push_back(l.text().as_string());
    for (pugi::xml_node l : root.child("footer").children("line"))
        p.footer.push_back(l.text().as_string());
    // Columns are read whatever the project's type is, so a broken column also makes a label
    // project invalid.
    for (pugi::xml_node c : root.child("columns").children("column")) {
        TColumn col;
        col.title = c.attribute("title").as_string();
        if (!numbers(c, {{"width", &col.width}})) return invalid("keine Zahl: " + badNumber);
        col.expr = c.attribute("expr").as_string();
        col.decimals = c.attribute("decimals").as_int(-1);
        if (!ParseAlign(c.attribute("align").as_string(), col.align))
            return invalid("Ausrichtung einer Spalte");
        if (!Positive(col.width)) return invalid("Breite der Spalte \"" + col.title + "\"");
        if (col.expr.empty()) return invalid("Spalte \"" + col.title + "\" ohne Ausdruck");
        // Too many places are cut rather than refused: 40 becomes 15.
        if (col.decimals > 15) col.decimals = 15;
        p.columns.push_back(col);
    }
    if (pugi::xml_node lab = root.child("label")) {
        p.label.gapX = p.label.gapY = 0;
        if (!numbers(lab, {{"width", &p.label.width},
                           {"height", &p.label.height},
                           {"gap-x", &p.label.gapX},
                           {"gap-y", &p.label.gapY}}))
            return invalid("keine Zahl: " + badNumber);
        p.label.columns = lab.attribute("columns").as_int(p.label.columns);
        p.label.rows = lab.attribute("rows").as_int(p.label.rows);
        if (!Positive(p.label.width) || !Positive(p.label.height) || p.label.columns < 1 ||
            p.label.rows < 1 || p.label.columns > 100 || p.label.rows > 100 || p.label.gapX < 0 ||
            p.label.gapY < 0)
            return invalid("Etikettenmaße");
        for (pugi::xml_node l : lab.children("line")) {
            TLabelLine line;
            line.text = l.text().as_string();
            if (!ParseAlign(l.attribute("align").as_string(), line.align))
                return invalid("Ausrichtung einer Zeile");
            p.labelLines.push_back(line);
        }
    }
    // Elements with another tag are skipped and do not fail the load. A known tag does fail it
    // when its name is empty or TypeFromName returns 0 for its type word.
    for (pugi::xml_node n : root.child("names").children()) {
        TNameEntry e;
        std::string tag = n.name();
        if (tag == "variable")
            e.kind = TNameKind::Variable;
        else if (tag == "field")
            e.kind = TNameKind::Field;
        else if (tag == "chartfield")
            e.kind = TNameKind::ChartField;
        else
            continue;
        e.name = n.attribute("name").as_string();
        e.type = TypeFromName(n.attribute("type").as_string());
        if (e.name.empty() || e.type == 0) return invalid("Namensliste");
        p.names.push_back(e);
    }
    // Both lists are thrown away: the call is made for its verdict, so that a malformed
    // placeholder or expression already shows up on loading.
    std::vector<std::string> vars, fields;
    std::string exprError;
    if (!ProjectNames(p, vars, fields, exprError)) return invalid(exprError);
    out = std::move(p);
    return kOk;
}

int SaveProject(const std::string& file, const TProject& p) {
    pugi::xml_document doc;
    pugi::xml_node decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    pugi::xml_node root = doc.append_child("report");
    root.append_attribute("version") = 1;
    root.append_attribute("type") = p.kind == TProjectKind::Label ? "label" : "list";
    pugi::xml_node page = root.append_child("page");
    WriteNumber(page, "width", p.pageWidth);
    WriteNumber(page, "height", p.pageHeight);
    WriteNumber(page, "margin-left", p.marginLeft);
    WriteNumber(page, "margin-top", p.marginTop);
    WriteNumber(page, "margin-right", p.marginRight);
    WriteNumber(page, "margin-bottom", p.marginBottom);
    WriteNumber(page, "font-size", p.fontSize);
    pugi::xml_node header = root.append_child("header");
    for (const std::string& l : p.header)
        header.append_child("line").text() = l.c_str();
    pugi::xml_node footer = root.append_child("footer");
    for (const std::string& l : p.footer)
        footer.append_child("line").text() = l.c_str();
    // Only the part that belongs to the kind is written. Columns held by a label project, or label
    // lines held by a list, are therefore gone after a save and a load.
    if (p.kind == TProjectKind::List) {
        pugi::xml_node cols = root.append_child("columns");
        for (const TColumn& c : p.columns) {
            pugi::xml_node n = cols.append_child("column");
            n.append_attribute("title") = c.title.c_str();
            WriteNumber(n, "width", c.width);
            n.append_attribute("align") = AlignName(c.align);
            n.append_attribute("expr") = c.expr.c_str();
            // A negative count is expressed by leaving the attribute out; LoadProject then gives
            // -1.
            if (c.decimals >= 0) n.append_attribute("decimals") = c.decimals;
        }
    } else {
        pugi::xml_node lab = root.append_child("label");
        WriteNumber(lab, "width", p.label.width);
        WriteNumber(lab, "height", p.label.height);
        lab.append_attribute("columns") = p.label.columns;
        lab.append_attribute("rows") = p.label.rows;
        WriteNumber(lab, "gap-x", p.label.gapX);
        WriteNumber(lab, "gap-y", p.label.gapY);
        for (const TLabelLine& l : p.labelLines) {
            pugi::xml_node n = lab.append_child("line");
            n.append_attribute("align") = AlignName(l.align);
            n.text() = l.text.c_str();
        }
    }
    pugi::xml_node names = root.append_child("names");
    for (const TNameEntry& e : p.names) {
        pugi::xml_node n = names.append_child(KindName(e.kind));
        n.append_attribute("name") = e.name.c_str();
        n.append_attribute("type") = TypeName(e.type).c_str();
    }
    // The document is complete in memory before the file is touched. An exception of any type from
    // the write becomes the result code, so the caller sees a failed write as a return value.
    std::ostringstream os;
    doc.save(os, "  ", pugi::format_default, pugi::encoding_utf8);
    try {
        rtl::WriteFileAtomic(file, os.str());
    } catch (...) {
        return kErrWriteFailed;
    }
    return kOk;
}

// Placeholders of header, footer and label lines go to `vars`, the names in column expressions to
// `fields`, whatever the project's kind. The walk ends at the first malformed text, so on false
// the lists may be incomplete.
bool ProjectNames(const TProject& p, std::vector<std::string>& vars, std::vector<std::string>& fields,
                  std::string& error) {
    // The comma operator sets the message first and then returns false.
    for (const std::string& l : p.header)
        if (!PlaceholderNames(l, vars)) return error = "Kopfzeile \"" + l + "\"", false;
    for (const std::string& l : p.footer)
        if (!PlaceholderNames(l, vars)) return error = "Fußzeile \"" + l + "\"", false;
    for (const TLabelLine& l : p.labelLines)
        if (!PlaceholderNames(l.text, vars)) return error = "Etikettenzeile \"" + l.text + "\"", false;
    for (const TColumn& c : p.columns)
        if (!ExpressionNames(c.expr, fields)) return error = "Spalte \"" + c.title + "\": " + c.expr, false;
    return true;
}

}  // namespace report
