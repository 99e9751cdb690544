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
}

namespace lumora::search {

// The search page's state (QML: SearchPageModel). Every query is a location: typing
// applies the field's text 200 ms after the last change, submitting at once, clearing
// applies the empty text; applying a changed, trimmed text makes it the query and goes
// to its search location in place of the current one. The page follows its location's
// "q" (Back, Forward, the top bar's field) without writing it again.
//
// The view reports edits and takes back the texts the model puts into its field
// (replaceText); routeQuery is bound to the page's route.
class SearchPageModel : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    // The location's "q" ("" when absent).
    Q_PROPERTY(QString routeQuery READ routeQuery WRITE setRouteQuery NOTIFY routeQueryChanged FINAL)
    // False once the page is no longer shown: a late timer applies nothing.
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged FINAL)
    // The field's text as the model knows it.
    Q_PROPERTY(QString text READ text NOTIFY textChanged FINAL)
    Q_PROPERTY(bool hasText READ hasText NOTIFY textChanged FINAL)
    // The trimmed query the page shows results of; empty: the browse view.
    Q_PROPERTY(QString query READ query NOTIFY queryChanged FINAL)
    Q_PROPERTY(bool showsResults READ showsResults NOTIFY queryChanged FINAL)

public:
    static constexpr std::chrono::milliseconds kDebounce{200};

    explicit SearchPageModel(QObject* parent = nullptr);
    ~SearchPageModel() override;

    // router: where applied queries go; none in tests that only watch the state.
    void bind(shell::AppRouter* router, player::Clock& clock);

    QString routeQuery() const { return routeQuery_.value_or(QString()); }
    void setRouteQuery(const QString& q);
    bool shown() const noexcept { return shown_; }
    void setShown(bool shown);
    QString text() const { return text_; }
    bool hasText() const noexcept { return !text_.isEmpty(); }
    QString query() const { return query_; }
    bool showsResults() const noexcept { return !query_.isEmpty(); }
    bool debouncing() const noexcept;

    Q_INVOKABLE void edited(const QString& text);
    Q_INVOKABLE void submitted(const QString& text);
    Q_INVOKABLE void clearRequested();

    // Makes text, trimmed, the query; goes to its location when updateRoute is set.
    void apply(const QString& text, bool updateRoute = true);

    void classBegin() override {}
    void componentComplete() override;

signals:
    void routeQueryChanged();
    void shownChanged();
    void textChanged();
    void queryChanged();
    // The model put text into the field.
    void replaceText(const QString& text);

private:
    void setText(const QString& text);
    void stopTimer() noexcept;

    QPointer<shell::AppRouter> router_;
    std::unique_ptr<player::Timer> timer_;
    std::optional<QString> routeQuery_;
    bool shown_ = true;
    QString text_;
    QString query_;
};

}  // namespace lumora::search
