#pragma once
// The link between a window's data view and what follows its data: OnDataChange runs with
// the changed field, or with none when the whole record changed (another record, a refresh).

#include <functional>

#include "platform/vcl/Component.h"

namespace ribbon {

class TDataSource;
// The field that changed, nullptr for the record as a whole.
using TDataChangeEvent = std::function<void(vcl::TObject* sender, const void* field)>;

class TDataSource : public vcl::TComponent {
  public:
    explicit TDataSource(vcl::TComponent* owner) : vcl::TComponent(owner) {}
    std::string ClassName() const override { return "TDataSource"; }
    // What the data view calls when its data changed.
    void DataChanged(const void* field = nullptr) {
        if (OnDataChange) {
            // A handler may replace the handler: it runs on a copy.
            TDataChangeEvent handler = OnDataChange;
            handler(this, field);
        }
    }
    TDataChangeEvent OnDataChange;
};

}  // namespace ribbon
