#include "ui/NbxForm.h"

#include "platform/vcl/Forms.h"
#include "tables/NbxTable.h"
#include "ui/Missing.h"
