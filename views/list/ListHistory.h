#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace morvalen {

// What an edit of a list file did, for the user to recognise the step.
enum class EditKind { Edit, Delete, New, Copy };

// One saved edit of a list file: the file's bytes before and after it. Undoing writes the
// bytes before back, so the file is restored byte for byte, whatever the edit normalised.
struct EditStep {
    EditKind kind = EditKind::Edit;
    std::size_t rowCount = 1;  // rows the edit touched
    std::shared_ptr<const std::string> before;
    std::shared_ptr<const std::string> after;
    std::uint64_t order = 0;  // when the step was done, counted with the catalogue's steps
};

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
