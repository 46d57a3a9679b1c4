// Fills a data folder for the reports, through the store.
#pragma once

#include <initializer_list>
#include <stdexcept>
#include <utility>

#include "core/dictionary/dictionary.h"
#include "platform/store/store.h"

class ReportData {
public:
    // Creates every table.
    explicit ReportData(const std::filesystem::path& folder) : database_(folder) {
        for (const store::Table* table : core::AllTables()) {
            require(session_[*table].CreateTable());
            require(session_[*table].OpenTable());
        }
    }

    // The fields are of one table.
    void add(std::initializer_list<std::pair<store::Field, store::Value>> values) {
        store::TableHandle& table = session_[*values.begin()->first.table];
        table.RecordBuffer().ClearRecord();
        for (const auto& [field, value] : values)
            table.RecordBuffer().set(field, value);
        require(table.AddRecord());
    }

    // Many records are added much faster in one transaction.
    void inOneTransaction(const std::vector<const store::Table*>& tables, const std::function<void()>& work) {
        store::Transaction transaction(session_);
        require(transaction.BeginTransaction(tables, std::chrono::seconds(2)));
        work();
        require(transaction.CommitTransaction());
    }

private:
    static void require(const store::Status& status) {
        if (!status.ok())
            throw std::runtime_error(status.text());
    }

    store::Database database_;
    store::Session session_{database_};
};
