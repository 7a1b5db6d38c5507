/*
 * Links a table to the controls and detail tables that follow it: SetDataSet enters the source in
 * its table's source list, details register through AddDetail, and Notify passes each event to
 * details first, then to listeners.
 */
#include "data/DataSource.h"

#include <algorithm>

#include "data/ClientDataSet.h"

namespace data {

TDataSource::TDataSource(std::string name) : name_(std::move(name)) {}

TDataSource::~TDataSource() {
  SetDataSet(nullptr);
  // Clears each detail's master pointer so no detail keeps pointing at this destroyed source.
  for (TClientDataSet* detail : details_) detail->masterSource_ = nullptr;
}

void TDataSource::SetDataSet(TClientDataSet* dataSet) {
  if (dataSet_ != nullptr) std::erase(dataSet_->sources_, this);
  dataSet_ = dataSet;
  if (dataSet_ != nullptr) dataSet_->sources_.push_back(this);
}

int TDataSource::AddListener(Listener listener) {
  listeners_.emplace_back(nextListenerId_, std::move(listener));
  return nextListenerId_++;
}

void TDataSource::RemoveListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

void TDataSource::AddDetail(TClientDataSet* detail) { details_.push_back(detail); }
void TDataSource::RemoveDetail(TClientDataSet* detail) { std::erase(details_, detail); }

void TDataSource::Notify(DataEvent event) {
  // Linked detail tables follow first, so controls already see the narrowed detail.
  const std::vector<TClientDataSet*> details = details_;
  // Both loops run over copies, so a handler that adds or removes a detail or listener during the
  // call cannot invalidate the iteration.
  for (TClientDataSet* detail : details) detail->MasterChanged();
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener(event);
}

}  // namespace data
