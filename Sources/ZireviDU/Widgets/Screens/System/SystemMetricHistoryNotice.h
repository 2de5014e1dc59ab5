#pragma once

#include "ZireviDU/Core/Localization/AppLanguage.h"

class QWidget;

namespace ZireviDU {

class MacInsightsViewModel;
class RedozuLabel;

// The line above the charts of the System screens that says the stored metric history could not
// be read and was backed up (its charts start again in this run); hidden when it was read.
namespace SystemMetricHistoryNotice {

RedozuLabel* make(QWidget* parent = nullptr);
void refresh(RedozuLabel& notice, const MacInsightsViewModel& insights, AppLanguage language);

}  // namespace SystemMetricHistoryNotice
}  // namespace ZireviDU
