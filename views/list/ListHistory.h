#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace morvalen {

// What an edit of a list file did, for the user to recognise the step.
enum class EditKind { Edit, Delete, New, Copy };

// One saved edit of a list file: how the file's bytes before and after it differ. Undoing
// writes the bytes before back, so the file is restored byte for byte, whatever the edit
// normalised. Only the stretch between the bytes both versions share at their start and end is
// kept, so a long history of a big list costs little memory.
struct EditStep {
    EditKind kind = EditKind::Edit;
    std::size_t rowCount = 1;  // rows the edit touched
    std::uint64_t order = 0;   // when the step was done, counted with the catalogue's steps
    std::size_t head = 0;      // bytes both versions share at their start
    std::size_t tail = 0;      // and at their end, after the head
    std::string before;        // the bytes between, before and after the edit
    std::string after;
};

// The step from the bytes before an edit to the bytes after it.
EditStep StepBetween(EditKind kind, std::size_t rowCount, std::string_view before, std::string_view after);
// The bytes on the other side of the step: before it, given the bytes after it, and after it,
// given the bytes before it.
std::string BytesBefore(const EditStep& step, std::string_view after);
std::string BytesAfter(const EditStep& step, std::string_view before);

// The undo and redo steps of one file, oldest first. Past its limits the oldest steps go, so
// the history of a big list never holds more than a bounded amount of memory.
class ListHistory {
  public:
    // A new step, given its order; the steps that were undone are gone.
    void Push(EditStep step);
    void Clear();

    // The step Undo would take back and the one Redo would do again; nullptr for none.
    const EditStep* NextUndo() const;
    const EditStep* NextRedo() const;
    // After the step was undone or redone on disk.
    void Undone();
    void Redone();

    static constexpr std::size_t kMaxSteps = 100;
    static constexpr std::size_t kMaxBytes = std::size_t{512} << 20;

  private:
    std::size_t Bytes() const;

    std::vector<EditStep> m_steps;
    std::size_t m_done = 0;  // steps 0 .. m_done - 1 are done, the rest undone
};

}  // namespace morvalen
