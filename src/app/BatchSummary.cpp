/*
 * Turns a batch's per-group results into summary text. BatchSummaryLines gives a count line, one
 * numbered line per group made from its name, number, member counts and OutcomeText, and a closing
 * duration line; BatchSummaryFileName stamps the summary file's name with the batch's start time.
 */
#include "app/BatchSummary.h"

#include <array>
#include <cstdio>

namespace sorvane::app {

namespace {

// An unknown count is written as "?".
std::string Count(const std::optional<long long>& value) {
    return value ? std::to_string(*value) : std::string("?");
}

std::string OutcomeText(const BatchGroupResult& result) {
    switch (result.outcome) {
    case BatchOutcome::Written: {
        std::string text = "已写入";
        if (!result.unwrittenFiles.empty()) {
            text += "，但以下文件未能写入：";
            for (std::size_t i = 0; i < result.unwrittenFiles.size(); ++i) {
                // Names are joined with "、": the first has no separator before it.
                text += (i == 0 ? "" : "、") + result.unwrittenFiles[i];
            }
        }
        return text;
    }
    case BatchOutcome::Short:
        return "成员不全，未写入任何文件";
    case BatchOutcome::NotRead:
        return "无法读取（" + result.reason + "），未写入任何文件";
    case BatchOutcome::Stopped:
        return "已停止，未提取";
    }
    // Reached only for a value outside the four outcomes; such a group's line then ends with its
    // member text.
    return {};
}

std::string Duration(long long elapsedMs) {
    // Rounds to the nearest second: 499 ms gives "0 秒", 59500 ms gives 60 seconds and so "1 分 0
    // 秒".
    const long long seconds = (elapsedMs + 500) / 1000;
    if (seconds < 60) {
        return std::to_string(seconds) + " 秒";
    }
    return std::to_string(seconds / 60) + " 分 " + std::to_string(seconds % 60) + " 秒";
}

} // namespace

std::vector<std::string> BatchSummaryLines(const std::vector<BatchGroupResult>& results,
                                           long long elapsedMs) {
    std::size_t written = 0;
    for (const auto& result : results) {
        // Only Written groups count, including those with unwritten files.
        written += result.outcome == BatchOutcome::Written ? 1 : 0;
    }
    std::vector<std::string> lines;
    lines.push_back("批量提取结束：共 " + std::to_string(results.size()) + " 个群，已写入 " +
                    std::to_string(written) + " 个。");
    for (std::size_t i = 0; i < results.size(); ++i) {
        const BatchGroupResult& result = results[i];
        // Counts are shown only for Written and Short groups: read 120 with no stated count gives
        // "读取 120/? 人，".
        const std::string members =
            result.outcome == BatchOutcome::Written || result.outcome == BatchOutcome::Short
                ? "读取 " + Count(result.membersRead) + "/" + Count(result.stated) + " 人，"
                : std::string();
        lines.push_back(std::to_string(i + 1) + ". " + result.group.name + "(" + result.group.number + ")：" +
                        members + OutcomeText(result));
    }
    lines.push_back("用时 " + Duration(elapsedMs) + "。");
    return lines;
}

std::string BatchSummaryFileName(const std::tm& startedAt) {
    std::array<char, 32> stamp{};
    // tm_year counts from 1900 and tm_mon from 0, hence the additions; the stamp is 15 characters,
    // well inside the 32-byte buffer.
    std::snprintf(stamp.data(), stamp.size(), "%04d%02d%02d_%02d%02d%02d", startedAt.tm_year + 1900,
                  startedAt.tm_mon + 1, startedAt.tm_mday, startedAt.tm_hour, startedAt.tm_min,
                  startedAt.tm_sec);
    return std::string("批量提取汇总_") + stamp.data() + ".txt";
}

} // namespace sorvane::app
