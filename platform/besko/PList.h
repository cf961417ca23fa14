// The maker's list: a circular doubly linked list with a head and a count.
// An index at or above the count wraps modulo the count; lookup walks from the
// nearer end. Removing an entry frees its node, never what the entry points to.
#pragma once
#include <cstddef>
#include <iterator>
#include <stdexcept>
#include <utility>

template <class T>
class PList {
    struct Node {
        T value;
        Node* prev;
        Node* next;
    };

public:
    PList() = default;
    PList(const PList& o) { join(o); }
    PList(PList&& o) noexcept : head_(o.head_), count_(o.count_) {
        o.head_ = nullptr;
        o.count_ = 0;
        o.finger_ = nullptr;
    }
    PList& operator=(const PList& o) {
        if (this != &o) {
            clear();
            join(o);
        }
        return *this;
    }
    PList& operator=(PList&& o) noexcept {
        if (this != &o) {
            clear();
            std::swap(head_, o.head_);
            std::swap(count_, o.count_);
            o.finger_ = nullptr;
        }
        return *this;
    }
    ~PList() { clear(); }

    int length() const { return count_; }
    bool isEmpty() const { return count_ == 0; }

    // Appends: the new node goes before the head.
    void add(const T& v) { link(new Node{v, nullptr, nullptr}, head_); }
    // Inserts before the node found for i (indices at or above the count wrap
    // like indexing): 0 makes the new entry the head, the count appends.
    // Any index inserts into an empty list; a negative one throws.
    void insert(const T& v, int i) {
        if (i < 0) throw std::out_of_range("PList::insert: negative index");
        if (count_ == 0) {
            add(v);
            return;
        }
        int at = i % count_;
        if (at == 0 && i != 0) {
            add(v);
            return;
        }  // before the head without becoming it
        Node* next = nodeAt(at);
        Node* n = new Node{v, nullptr, nullptr};
        link(n, next);
        if (at == 0) head_ = n;
        // The new node takes index 'at'; the finger moves to it.
        finger_ = n;
        fingerIdx_ = at;
    }
    // Removes the entry at i (wrapping like indexing).
    void remove(int i) {
        if (count_ > 0 && i >= count_) i %= count_;
        Node* n = nodeAt(i);
        Node* next = n->next;
        Node* prev = n->prev;
        unlink(n);
        // Keep the finger next to the removed entry so that removing while
        // stepping stays cheap.
        if (count_ == 0)
            finger_ = nullptr;
        else if (i < count_) {
            finger_ = next;
            fingerIdx_ = i;
        } else {
            finger_ = prev;
            fingerIdx_ = i - 1;
        }
    }
    // Removes the first entry equal to v; answers whether one was found.
    bool removeValue(const T& v) {
        int i = find(v);
        if (i < 0) return false;
        remove(i);
        return true;
    }
    void clear() {
        finger_ = nullptr;
        while (count_ > 0) unlink(head_);
    }
    // The first equal entry's index, -1 when absent.
    int find(const T& v) const {
        Node* n = head_;
        for (int i = 0; i < count_; ++i, n = n->next)
            if (n->value == v) return i;
        return -1;
    }
    bool contains(const T& v) const { return find(v) >= 0; }

    T& operator[](int i) { return nodeAt(i)->value; }
    const T& operator[](int i) const { return nodeAt(i)->value; }
    T& first() { return nodeAt(0)->value; }
    T& last() { return nodeAt(count_ - 1)->value; }

    bool operator==(const PList& o) const {
        if (count_ != o.count_) return false;
        Node* a = head_;
        Node* b = o.head_;
        for (int i = 0; i < count_; ++i, a = a->next, b = b->next)
            if (!(a->value == b->value)) return false;
        return true;
    }
    bool operator!=(const PList& o) const { return !(*this == o); }

    // Appends copies of every entry of o.
    void join(const PList& o) {
        Node* n = o.head_;
        int c = o.count_;
        for (int i = 0; i < c; ++i, n = n->next) add(n->value);
    }
    // Inserts copies of every entry of o before index i, keeping their order.
    void inject(const PList& o, int i) {
        if (&o == this) {
            PList copy(o);
            inject(copy, i);
            return;
        }
        if (i < 0) throw std::out_of_range("PList::inject: negative index");
        if (o.count_ == 0) return;
        if (count_ == 0 || (i >= count_ && i % count_ == 0)) {
            join(o);
            return;
        }
        if (i > count_) i %= count_;
        Node* n = o.head_;
        for (int k = 0; k < o.count_; ++k, n = n->next) insert(n->value, i + k);
    }

    template <class V, class NodeT>
    class Iter {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = V*;
        using reference = V&;
        Iter() = default;
        Iter(NodeT* n, NodeT* head, int left, bool rev) : n_(n), head_(head), left_(left), rev_(rev) {}
        // A mutable iterator converts to a constant one.
        template <class V2, class N2>
        Iter(const Iter<V2, N2>& o) : n_(o.n_), head_(o.head_), left_(o.left_), rev_(o.rev_) {}
        V& operator*() const { return n_->value; }
        V* operator->() const { return &n_->value; }
        Iter& operator++() {
            n_ = rev_ ? n_->prev : n_->next;
            --left_;
            return *this;
        }
        Iter operator++(int) {
            Iter t = *this;
            ++*this;
            return t;
        }
        bool operator==(const Iter& o) const { return left_ == o.left_; }
        bool operator!=(const Iter& o) const { return left_ != o.left_; }

    private:
        template <class, class>
        friend class Iter;
        NodeT* n_ = nullptr;
        NodeT* head_ = nullptr;
        int left_ = 0;
        bool rev_ = false;
    };
    using iterator = Iter<T, Node>;
    using const_iterator = Iter<const T, const Node>;

    iterator begin() { return iterator(head_, head_, count_, false); }
    iterator end() { return iterator(nullptr, head_, 0, false); }
    const_iterator begin() const { return const_iterator(head_, head_, count_, false); }
    const_iterator end() const { return const_iterator(nullptr, head_, 0, false); }
    iterator rbegin() { return iterator(head_ ? head_->prev : nullptr, head_, count_, true); }
    iterator rend() { return iterator(nullptr, head_, 0, true); }
    const_iterator rbegin() const { return const_iterator(head_ ? head_->prev : nullptr, head_, count_, true); }
    const_iterator rend() const { return const_iterator(nullptr, head_, 0, true); }

private:
    Node* nodeAt(int i) const {
        if (count_ == 0) throw std::out_of_range("PList: index into an empty list");
        if (i < 0) throw std::out_of_range("PList: negative index");
        if (i >= count_) i %= count_;
        // Walk from the nearest of the head, the tail and the last node
        // reached, so that stepping through the list costs O(1) per step.
        Node* n = head_;
        int at = 0;
        int best = i;  // from the head, forward
        if (count_ - i < best) {
            best = count_ - i;
            n = head_;
            at = count_;
        }
        if (finger_) {
            int d = i > fingerIdx_ ? i - fingerIdx_ : fingerIdx_ - i;
            if (d < best) {
                n = finger_;
                at = fingerIdx_;
            }
        }
        while (at < i) {
            n = n->next;
            ++at;
        }
        while (at > i) {
            n = n->prev;
            --at;
        }
        finger_ = n;
        fingerIdx_ = i;
        return n;
    }
    // Links n before 'before' (or as the only node).
    void link(Node* n, Node* before) {
        if (!head_) {
            n->prev = n->next = n;
            head_ = n;
        } else {
            n->next = before;
            n->prev = before->prev;
            before->prev->next = n;
            before->prev = n;
        }
        ++count_;
    }
    void unlink(Node* n) {
        if (count_ == 1) {
            head_ = nullptr;
        } else {
            n->prev->next = n->next;
            n->next->prev = n->prev;
            if (n == head_) head_ = n->next;
        }
        --count_;
        delete n;
    }

    Node* head_ = nullptr;
    int count_ = 0;
    mutable Node* finger_ = nullptr;  // the node last reached by index, a cache
    mutable int fingerIdx_ = 0;
};
