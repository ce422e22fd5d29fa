#pragma once

#include "engine/base/Ref.h"

class Ball;

// A node of a DLinkList. Points at its ball without owning it.
struct MyNode {
    Ball* ball = nullptr;
    MyNode* prev = nullptr;
    MyNode* next = nullptr;
};

// Doubly linked list of balls with a head sentinel, used for the chain (rearmost ball first),
// the balls in flight and the balls being pulled back. The list never owns its balls: the
// scene graph and the level manager's pool keep them alive, and deleting a node leaves its
// ball alone. The sentinel's ball slot may hold a marker; no search ever matches it.
class DLinkList : public engine::Ref {
public:
    // `n`: how many balls of random colour init() fills the list with.
    explicit DLinkList(int n);
    ~DLinkList() override;

    virtual bool init();
    void EmptyDLinkList();
    void DestroyDLinkList();
    void PrintLink() const;
    int GetLength();
    MyNode* GetNode(const Ball* ball) const;
    // Right after the sentinel: the new first node.
    bool InsertNode(Ball* ball);
    // Immediately before `before`, which must be a real node of this list.
    bool InsertNode(Ball* ball, MyNode* before);
    bool AppendNode(Ball* ball);
    void DeleteNode(MyNode* node);
    void DeleteNode(const Ball* ball);
    int indexOfObject(const Ball* ball) const;

    bool isEmpty() const { return !head || !head->next; }
    // First and last real nodes, or null.
    MyNode* first() const { return head ? head->next : nullptr; }
    MyNode* last() const { return isEmpty() ? nullptr : tail; }

    int length = 0;
    MyNode* head = nullptr;
    MyNode* tail = nullptr;

private:
    bool contains(const MyNode* node) const;
};
