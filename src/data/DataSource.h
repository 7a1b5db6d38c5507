// A data source presents a table to controls and to linked detail tables, and
// tells them when the table's view or its cursor changed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace data {

class TClientDataSet;

enum class DataEvent {
  DataSetChanged,  // opened, closed or the view rebuilt
  Scrolled,        // the cursor moved to another row
};

class TDataSource {
 public:
  explicit TDataSource(std::string name);
  ~TDataSource();
  TDataSource(const TDataSource&) = delete;
  TDataSource& operator=(const TDataSource&) = delete;

  const std::string& Name() const { return name_; }
  TClientDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TClientDataSet* dataSet);

  bool AutoEdit = false;

  using Listener = std::function<void(DataEvent)>;
  // Listeners are told in the order they were added, after every linked detail table.
  int AddListener(Listener listener);
  void RemoveListener(int id);

 private:
  friend class TClientDataSet;
  void Notify(DataEvent event);
  void AddDetail(TClientDataSet* detail);
  void RemoveDetail(TClientDataSet* detail);

  std::string name_;
  TClientDataSet* dataSet_ = nullptr;
  std::vector<TClientDataSet*> details_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextListenerId_ = 1;
};

}  // namespace data
