// A two-dimensional array of values: rows of equal length, grown and shrunk
// by whole rows and columns. The column count is the length of row 0 (0
// without rows). New places hold a value-initialised T.
#pragma once
#include <stdexcept>
#include <vector>

template <class T>
class P2DArray {
public:
    int getNumRows() const { return static_cast<int>(rows_.size()); }
    int getNumColumns() const { return rows_.empty() ? 0 : static_cast<int>(rows_.front().size()); }
    bool isValid(int row, int column) const {
        return row >= 0 && row < getNumRows() && column >= 0 && column < getNumColumns();
    }

    // A row of 'columns' empty places at 'row' (0 to the row count); the
    // rows from there move down.
    void insertRow(int row, int columns) {
        if (row < 0 || row > getNumRows() || columns < 0) throw std::out_of_range("P2DArray::insertRow");
        rows_.insert(rows_.begin() + row, std::vector<T>(static_cast<size_t>(columns)));
    }
    void removeRow(int row) {
        if (row < 0 || row >= getNumRows()) throw std::out_of_range("P2DArray::removeRow");
        rows_.erase(rows_.begin() + row);
    }
    // An empty place at 'column' in every row; later places move right.
    void insertColumn(int column) {
        if (column < 0 || column > getNumColumns()) throw std::out_of_range("P2DArray::insertColumn");
        for (auto& r : rows_) r.insert(r.begin() + column, T());
    }
    void removeColumn(int column) {
        if (column < 0 || column >= getNumColumns()) throw std::out_of_range("P2DArray::removeColumn");
        for (auto& r : rows_) r.erase(r.begin() + column);
    }
    void clear() { rows_.clear(); }

    T& at(int row, int column) {
        if (!isValid(row, column)) throw std::out_of_range("P2DArray::at");
        return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }
    const T& at(int row, int column) const {
        if (!isValid(row, column)) throw std::out_of_range("P2DArray::at");
        return rows_[static_cast<size_t>(row)][static_cast<size_t>(column)];
    }

private:
    std::vector<std::vector<T>> rows_;
};
