#pragma once
// The compound index file of a table as the table framework uses it: attach the file when a
// table opens, create it anew with the schema's tags in a reorganisation.

#include <string>
#include <vector>

#include "platform/xbase/Table.h"

namespace tables {

struct TTagDef {
    std::string name;  // at most 10 characters are kept
    std::string expr;  // CP1252 key expression
    std::string cond;  // FOR condition, may be empty
    bool descending = false;
    bool ryo = false;  // hand-filled: created empty, the table adds the keys
};

// The index file beside a table file.
std::string IndexFileOf(const std::string& dbfPath);
// Attaches the table's index file; false when it cannot be read (the engine reported why).
bool AttachIndexFile(xbase::Table& table);
// Marks the hand-filled tags (order numbers) of the attached index: the engine leaves their keys
// to the table.
void MarkHandFilled(xbase::Table& table, const std::vector<int>& orders);
// False when the attached index holds, in a tag that has a key of every record, more or fewer
// keys than the table has records (left so by an interruption, or by a program that does not
// keep the index). Only judged while nobody else has the table open, when no write of
// another handle can be under way.
bool IndexInStep(xbase::Table& table);
// Fills a hand-filled tag from the records: the key expression of every record that is not
// deleted and meets the condition.
bool FillHandFilledTag(xbase::Table& table, int order, const std::string& keyExpr, const std::string& cond);
// Creates the table's index file anew with `tags`, fills them from the records and attaches it.
bool CreateIndexFile(xbase::Table& table, const std::vector<TTagDef>& tags);

}  // namespace tables
