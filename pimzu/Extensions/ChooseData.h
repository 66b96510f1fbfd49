#pragma once
// Base of the items that the weighted random choice picks from (ListExtensions::RandomChooseRatio).

class ChooseData {
 public:
  virtual ~ChooseData() = default;

  // The item's weight. Not validated: a weight of 0 is never chosen, a negative one lowers the
  // running sum of the items after it.
  float ratio = 0;

 protected:
  ChooseData() = default;
  ChooseData(const ChooseData&) = default;
  ChooseData& operator=(const ChooseData&) = default;
};
