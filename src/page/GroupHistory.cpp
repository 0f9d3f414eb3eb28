/*
 * Moves the current group to the top of three parallel combo lists by removing its old entry at
 * the same index in each list. It then trims each list back to the cap.
 */
#include "page/GroupHistory.h"

#include <string>

namespace sorvane::page {

void HistoryUpdate(platform::IComboBox& numbers, platform::IComboBox& names, platform::IComboBox& counts,
                   const std::function<void()>& pump) {
    std::string number = numbers.text();
    if (!number.empty()) {
        std::string name = names.text();
        std::string count = counts.text();
        for (int i = 0; i < numbers.itemCount(); ++i) {
            // Only the number list is searched; the name and count lists drop the same index, or
            // nothing where they are shorter.
            if (numbers.item(i) == number) {
                for (platform::IComboBox* box : {&numbers, &names, &counts}) {
                    if (i < box->itemCount()) {
                        box->removeItem(i);
                    }
                }
                break;
            }
            pump();
        }
        // The entry is inserted even when no match was found, so a full list of 20 grows to 21 and
        // loses its last entry below.
        numbers.insertItem(0, number);
        names.insertItem(0, name);
        counts.insertItem(0, count);
        numbers.selectItem(0);
    }
    for (platform::IComboBox* box : {&numbers, &names, &counts}) {
        if (box->itemCount() > kHistoryCap) {
            box->removeItem(kHistoryCap);
        }
    }
}

} // namespace sorvane::page
