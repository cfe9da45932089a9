/*
 * Closes the full-text file in use before it creates or opens another.
 */
#include "tables/FtsIndex.h"

namespace tables {

bool TFts::Create(const std::string& path) {
    Close();
    return xbase::FullTextIndex::Create(path) && index_.Open(path);
}

bool TFts::Open(const std::string& path) {
    Close();
    return index_.Open(path);
}

}  // namespace tables
