#pragma once
// Report projects: an XML file of our own (docs/report.md) with the page, header and footer
// texts, the columns of a list or the lines and geometry of a label, and the names the host
// defines (written by the design pass).

#include <cstdint>
#include <string>
#include <vector>

namespace report {

enum class TProjectKind { List, Label };
enum class TAlign { Left, Center, Right };

struct TColumn {
    std::string title;
    double width = 30;  // mm
    TAlign align = TAlign::Left;
    std::string expr;   // an expression; a plain name is the common case
    int decimals = -1;  // places of a number; -1: as few as needed
};

struct TLabelLine {
    std::string text;  // with placeholders
    TAlign align = TAlign::Left;
};

struct TLabelGeometry {
    double width = 70, height = 37;  // mm
    int columns = 3, rows = 8;
    double gapX = 0, gapY = 0;  // mm between two labels
};

enum class TNameKind { Variable, Field, ChartField };

struct TNameEntry {
    TNameKind kind = TNameKind::Variable;
    std::string name;
    std::uint32_t type = 0;
};

struct TProject {
    TProjectKind kind = TProjectKind::List;
    double pageWidth = 210, pageHeight = 297;  // mm
    double marginLeft = 15, marginTop = 15, marginRight = 15, marginBottom = 15;
    double fontSize = 9;                      // pt
    std::vector<std::string> header, footer;  // lines with placeholders
    std::vector<TColumn> columns;
    TLabelGeometry label;
    std::vector<TLabelLine> labelLines;
    std::vector<TNameEntry> names;
};

// kOk, kErrProjectMissing or kErrProjectInvalid (with `error` in German).
int LoadProject(const std::string& file, TProject& out, std::string& error);
// Writes the project through a temporary file, so a failed write leaves the old one; kOk or
// kErrWriteFailed.
int SaveProject(const std::string& file, const TProject& project);

// Every name the project's texts and expressions refer to; false with `error` when one is
// malformed.
bool ProjectNames(const TProject& project, std::vector<std::string>& variableNames,
                  std::vector<std::string>& fieldNames, std::string& error);

}  // namespace report
