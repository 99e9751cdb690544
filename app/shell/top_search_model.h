#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>

namespace lumora::player {
class Clock;
class Timer;
}  // namespace lumora::player

namespace lumora::shell {

class AppRouter;
class NavigationHistory;

// The "q" query of a search location ("" when absent); none for any other location.
std::optional<QString> searchQueryOf(const QString& location);

// The global search field's state (QML: TopSearchModel inside TopSearchField). Typing
// writes the query into the location 200 ms after the last change (the first letters
// open the search tab, later ones replace its query); submitting writes it at once; the
// field follows the location when it arrives on a search page by Back, Forward or a link.
//
// The view reports what the user does (edited, submitted, clearRequested) and takes
// back the texts the model puts into the field (replaceText) and the focus requests.
class TopSearchModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The field holds text: it shows a clear button, else the shortcut hint.
    Q_PROPERTY(bool hasText READ hasText NOTIFY textChanged FINAL)
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)

public:
    static constexpr std::chrono::milliseconds kDebounce{200};

    explicit TopSearchModel(QObject* parent = nullptr);
    ~TopSearchModel() override;

    void bind(AppRouter& router, NavigationHistory& history, player::Clock& clock);

    bool hasText() const noexcept { return !text_.isEmpty(); }
    QString text() const { return text_; }
    bool debouncing() const noexcept;
    std::optional<QString> lastQuery() const { return lastQuery_; }

    // The user changed the field's text.
    Q_INVOKABLE void edited(const QString& text);
    // The action key: the text goes now.
    Q_INVOKABLE void submitted();
    // The clear button: empties the field, writes the empty query, keeps the focus.
    Q_INVOKABLE void clearRequested();

    // Writes a query for text into the location unless nothing would change.
    void push(const QString& text);
    // Follows a new current location of the history.
    void sync(const QString& location);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void textChanged();
    // The model put text into the field; the cursor goes to its end.
    void replaceText(const QString& text);
    void focusRequested();

private:
    void setText(const QString& text);

    QPointer<AppRouter> router_;
    QPointer<NavigationHistory> history_;
    std::unique_ptr<player::Timer> timer_;
    QString text_;
    std::optional<QString> lastQuery_;
};

}  // namespace lumora::shell
