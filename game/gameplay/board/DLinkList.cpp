#include "gameplay/board/DLinkList.h"

#include "gameplay/board/Ball.h"

#include "engine/base/Log.h"

#include <new>

namespace {

// A node allocation that keeps failing is given up after this many tries.
constexpr int kAllocationTries = 3;

MyNode* newNode()
{
    return new (std::nothrow) MyNode();
}

}  // namespace

DLinkList::DLinkList(int n) : length(n) {}

DLinkList::~DLinkList()
{
    DestroyDLinkList();
    engine::log("~DLinkList() invoked");
}

bool DLinkList::init()
{
    head = newNode();
    if (!head) {
        engine::logError("Fail to malloc the head node!");
        return false;
    }
    tail = head;
    const int wanted = length;
    for (int i = 0; i < wanted; ++i) {
        MyNode* node = nullptr;
        for (int attempt = 0; attempt < kAllocationTries && !node; ++attempt) {
            node = newNode();
            if (!node) {
                engine::logError("Fail to malloc a new  node!");
            }
        }
        if (!node) {
            return false;
        }
        node->ball = Ball::create();
        node->prev = tail;
        tail->next = node;
        tail = node;
    }
    return true;
}

void DLinkList::EmptyDLinkList()
{
    if (head) {
        MyNode* node = head->next;
        while (node) {
            MyNode* next = node->next;
            delete node;
            node = next;
        }
        head->next = nullptr;
    }
    tail = head;
    length = 0;
}

void DLinkList::DestroyDLinkList()
{
    EmptyDLinkList();
    delete head;
    head = nullptr;
    tail = nullptr;
}

void DLinkList::PrintLink() const
{
    if (isEmpty()) {
        engine::log("The list is NULL");
        return;
    }
    for (const MyNode* node = head->next; node; node = node->next) {
        engine::log("BallType:%d", node->ball ? static_cast<int>(node->ball->ballType) : 0);
    }
}

int DLinkList::GetLength()
{
    int count = 0;
    for (const MyNode* node = first(); node; node = node->next) {
        ++count;
    }
    length = count;
    return count;
}

MyNode* DLinkList::GetNode(const Ball* ball) const
{
    for (MyNode* node = first(); node; node = node->next) {
        if (node->ball == ball) {
            return node;
        }
    }
    return nullptr;
}

bool DLinkList::InsertNode(Ball* ball)
{
    if (!head) {
        return false;
    }
    MyNode* node = new MyNode{ball, head, head->next};
    if (head->next) {
        head->next->prev = node;
    } else {
        tail = node;
    }
    head->next = node;
    return true;
}

bool DLinkList::InsertNode(Ball* ball, MyNode* before)
{
    if (!before || !before->prev) {
        return false;
    }
    MyNode* node = new MyNode{ball, before->prev, before};
    before->prev->next = node;
    before->prev = node;
    return true;
}

bool DLinkList::AppendNode(Ball* ball)
{
    if (!head) {
        return false;
    }
    MyNode* node = new MyNode{ball, tail, nullptr};
    tail->next = node;
    tail = node;
    return true;
}

bool DLinkList::contains(const MyNode* node) const
{
    for (const MyNode* n = first(); n; n = n->next) {
        if (n == node) {
            return true;
        }
    }
    return false;
}

void DLinkList::DeleteNode(MyNode* node)
{
    if (isEmpty()) {
        engine::log("The list is NULL");
        return;
    }
    if (!node || node == head || !contains(node)) {
        return;
    }
    if (node == tail) {
        tail = node->prev;
    }
    node->prev->next = node->next;
    if (node->next) {
        node->next->prev = node->prev;
    }
    node->ball = nullptr;
    delete node;
}

void DLinkList::DeleteNode(const Ball* ball)
{
    if (isEmpty()) {
        engine::log("The list is NULL");
        return;
    }
    DeleteNode(GetNode(ball));
}

int DLinkList::indexOfObject(const Ball* ball) const
{
    if (isEmpty()) {
        engine::log("The list is NULL");
        return -1;
    }
    int index = 0;
    for (const MyNode* node = first(); node; node = node->next, ++index) {
        if (node->ball == ball) {
            return index;
        }
    }
    return -1;
}
