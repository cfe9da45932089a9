/*
 * Forwards each field call by name to the engine table that TEngineRecord holds by reference, and
 * returns the engine's answer unchanged. No position, value or error state is kept here, so a call
 * acts on the record the table stands on at that moment, and the table must outlive this object.
 */
#include "tables/RecordAccess.h"

#include "platform/xbase/Table.h"

namespace tables {

std::string TEngineRecord::GetAnsi(std::string_view field) {
    return table_.GetAnsi(field);
}
double TEngineRecord::GetDouble(std::string_view field) {
    return table_.GetDouble(field);
}
std::int32_t TEngineRecord::GetLong(std::string_view field) {
    return table_.GetLong(field);
}
bool TEngineRecord::GetLogical(std::string_view field) {
    return table_.GetLogical(field);
}
double TEngineRecord::GetDate(std::string_view field) {
    return table_.GetDate(field);
}
bool TEngineRecord::ReplaceAnsi(std::string_view field, std::string_view cp1252) {
    return table_.ReplaceAnsi(field, cp1252);
}
bool TEngineRecord::ReplaceDouble(std::string_view field, double v) {
    return table_.ReplaceDouble(field, v);
}
bool TEngineRecord::ReplaceLogical(std::string_view field, bool v) {
    return table_.ReplaceLogical(field, v);
}
bool TEngineRecord::ReplaceDate(std::string_view field, double days) {
    return table_.ReplaceDate(field, days);
}
bool TEngineRecord::ReplaceDateString(std::string_view field, std::string_view yyyymmdd) {
    return table_.ReplaceDateString(field, yyyymmdd);
}
bool TEngineRecord::ReplaceEmpty(std::string_view field) {
    return table_.ReplaceEmpty(field);
}
// The engine calls these fields memos: the three blob calls map to GetMemo, GetMemoLength and
// PutMemo and pass bytes and results through as they are.
bool TEngineRecord::GetBlob(std::string_view field, std::string& bytes) {
    return table_.GetMemo(field, bytes);
}
std::size_t TEngineRecord::GetBlobLength(std::string_view field) {
    return table_.GetMemoLength(field);
}
bool TEngineRecord::PutBlob(std::string_view field, std::string_view bytes) {
    return table_.PutMemo(field, bytes);
}

}  // namespace tables
